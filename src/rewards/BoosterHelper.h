// Booster balances ("booster_coins", "booster_magic") in the player record, and paying reward lines.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/GameData.h"

namespace cardeloom {

class BoosterHelper {
public:
    static int GetBoosterNumber(const std::string& booster);
    static void AddBooster(const std::string& booster, int number);
    // False and no change when the balance is short; otherwise spends the number and returns true.
    static bool UseBooster(const std::string& booster, int number);
    // Pays the reward lines through the step queue. Without the top bar there is no collect animation:
    // the balances are credited at once and the callback runs.
    static void CollectBoostersByStack(const std::vector<BoosterConfig>& rewards, std::function<void()> callback);
};

// The coin and magic offers; both ask for a rewarded video, so without one they decline.
class StoreHelper {
public:
    static void ShowFreeMagic(std::function<void(bool)> callback);
};

}  // namespace cardeloom
