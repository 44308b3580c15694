// The rising sequence of foundation sounds: ten pitches that climb with every collect in a row.
#pragma once

namespace cardeloom {

class CollectSoundSystem {
public:
    int play_sound = 0;  // the last collect sound played; 0 after a reset

    // Plays "collect_a_card_1" to "collect_a_card_10", then starts again at 1.
    void CollectPoker();
    void NextPoker() { play_sound = 0; }
};

}  // namespace cardeloom
