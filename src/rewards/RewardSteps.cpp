// The prize wheel has no screen yet: the play screen keeps its button hidden, and a call answers false.
#include "rewards/RewardSteps.h"

namespace cardeloom {

bool WheelHelper::Available() { return false; }
void WheelHelper::NewDaily() {}
void WheelHelper::ShowWheel(std::function<void(bool)> callback) {
    if (callback) callback(false);
}

}  // namespace cardeloom
