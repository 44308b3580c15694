// The daily features the play flow calls: missions, the daily bonus and the prize wheel (which has no screen
// in this build, so the play screen does not offer it).
#pragma once
#include <functional>

#include "rewards/DailyBonusHelper.h"
#include "rewards/DailyMissionHelper.h"

namespace cardeloom {

class WheelHelper {
public:
    // Whether this build can show the wheel; the play screen offers no wheel button otherwise.
    static bool Available();
    static void NewDaily();
    // Opens the prize wheel; reports back false when it cannot be shown.
    static void ShowWheel(std::function<void(bool)> callback);
};

}  // namespace cardeloom
