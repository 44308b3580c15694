// The prize wheel's table and its daily spins: one free spin per local day, then a few more for a video
// each; the screen itself is WheelScene.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "rewards/WheelConfig.h"

namespace cardeloom {

class WheelHelper {
public:
    static constexpr const char* kTable = "wheel_config.csv";
    static constexpr const char* kDefaultTable = "wheel_config_default.csv";  // read when the first is missing
    static constexpr int kSegments = 8;    // segments of the wheel; a table with fewer rows hides it
    static constexpr int kVideoSpins = 3;  // video spins a day

    // The segments in table order, read on first use; empty when the table is unusable (the wheel hides).
    static const std::vector<WheelConfig>& normal_wheel_configs();
    // The rows of a table text, unchecked: header skipped, empty lines skipped, unparsable cells 0.
    static std::vector<WheelConfig> ReadConfigs(const std::string& text);
    // Why the rows cannot fill the wheel, or "" when they can.
    static std::string Unusable(const std::vector<WheelConfig>& rows);
    static void ResetConfigs();

    static inline bool wheel_viewing = false;  // the wheel screen is open
    // Shows an interstitial, then runs the action; the play flow plugs its own in.
    static inline std::function<void(std::function<void()>)> show_interstitial;

    // A new local day of the game clock gives one free spin and the day's video spins; a clock set back
    // gives nothing.
    static void NewDaily();
    static bool HasFreeSpin();
    // Free and video spins left today.
    static int SpinsLeft();
    // Whether the wheel can be offered now: a usable table, a spin left today and the screen not open.
    static bool Available();

    // Opens the wheel; callback(true) after a prize was paid, callback(false) when closed without spinning
    // or when it cannot be shown.
    static void ShowWheel(std::function<void(bool)> callback);
};

}  // namespace cardeloom
