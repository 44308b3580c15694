// The rating prompt after wins and the update prompt, as steps of the post-win queue.
#pragma once

namespace cardeloom {

class MyRateHelper {
public:
    // A step of the queue: shows the rating dialog when due and returns true; false otherwise.
    static bool RateApplication();
    // The wins needed before the n-th ask (n = 0, 1, 2).
    static int Threshold(int n);
};

class ApplicationVersionHelper {
public:
    // Queues the update check; play_mute is true after a game, false at start-up.
    static void OpenApplicationVersion(bool play_mute);
    // The check itself; true when a prompt was shown.
    static bool CheckVersion(bool play_mute);
};

}  // namespace cardeloom
