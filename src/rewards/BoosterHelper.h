// Booster balances ("booster_coins", "booster_magic") in the player record, the listeners that keep every
// counter on screen in step with them, and the collect animation that pays reward lines out.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Corvinel::ScenesManager {
class BaseScene;
}

namespace cardeloom {

// A counter's wish to hear of one balance; group is its owner (widgets pass themselves).
struct Boosterlistener {
    const void* group = nullptr;
    std::string booster;
    std::function<void()> callback;
};

class BoosterHelper {
public:
    static constexpr const char* kCoins = "booster_coins";
    static constexpr const char* kMagic = "booster_magic";
    static constexpr const char* kTable = "play_boosters.csv";

    static inline std::vector<Boosterlistener> boosterlisteners;

    // Creates the key's balance line from the starting table when the record has none.
    static void BoosterInitialized(const std::string& booster);
    static int GetBoosterNumber(const std::string& booster);
    // False and no change when the balance is short; otherwise spends the number, notifies, returns true.
    static bool UseBooster(const std::string& booster, int number);
    // Adds number x multiple; the balance saturates at the int range, a negative amount is refused.
    static void RecordBooster(const std::string& booster, int number, int multiple, bool booster_invoke);
    static void RecordBoosterCoins(int number_booster_coins, int multiple, bool booster_invoke);
    static void RecordBoosterMagic(int number_booster_magic, int multiple, bool booster_invoke);

    static void AddBoosterListener(const std::string& booster, const void* group, std::function<void()> callback);
    // Removes every listener of the owner, whatever its key.
    static void RemoveBoosterListener(const void* group);
    // Calls the key's listeners in registration order, from a snapshot, so they may add or remove listeners.
    static void BoosterInvoke(const std::string& booster);

    // The collect routine for the reward lines, to be run on the play screen.
    static engine::Routine CollectBoosters(engine::Handle<Corvinel::ScenesManager::BaseScene> play_scene,
                                           std::vector<BoosterConfig> boosters, std::function<void()> callback);
    // Runs the collect routine on the play screen at once.
    static void CollectBoostersFromShowFreeCoins(const std::vector<BoosterConfig>& boosters,
                                                 std::function<void()> callback);
    // Replaces the step queue with: show the top bar, collect, hide the top bar; and starts it.
    static void CollectBoostersByStack(const std::vector<BoosterConfig>& boosters, std::function<void()> callback);
    // Puts the same three steps in front of those pending, without starting the queue.
    static void CollectBoostersByStackNoBannding(const std::vector<BoosterConfig>& boosters,
                                                 std::function<void()> callback);

    // The starting balance of a key in the table text; 0 without a row or with a bad number.
    static int StartingBalance(const std::string& table_text, const std::string& booster);
};

}  // namespace cardeloom
