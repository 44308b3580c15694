// The player's level: the experience curve, the titles, the level part of the top bar and its titles panel,
// and the two animations that follow a win (the coin burst and the experience bar with its level-up dialogs).
#pragma once
#include <string>
#include <vector>

#include "data/GameData.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "rewards/PlayerTitleConfig.h"

namespace Corvinel::ScenesManager {
class BaseScene;
}

namespace cardeloom {

class LevelHelper {
public:
    static constexpr const char* kTitleTable = "player_titles.csv";
    static constexpr float kBarWidth = 470, kBarHeight = 59;
    static constexpr const char* kHold = "experience_running";

    static inline engine::Handle<engine::Node> main_menu_transform;

    // The titles, read once, in file order.
    static const std::vector<PlayerTitleConfig>& PlayerTitles();
    static std::vector<PlayerTitleConfig> ReadTitles(const std::string& table_text);
    // Reads the table again on the next use (tests, a new language list).
    static void ResetTitles();

    // Experience that fills the bar of the zero-based level.
    static int LevelExperience(int player_level);
    // Experience still missing for the next level.
    static int NextExp();
    // Carries surplus experience into levels, so a record whose experience overfills its level is whole again.
    static void NormalizeLevel(GameData& game_data);

    // The worn title's text: the one at player_title, the first when that is outside the list, else "".
    static std::string TitleText(int player_title);
    // The first title unlocked by rising from the zero-based level from to to, or none.
    static const PlayerTitleConfig* NewTitle(int from, int to);
    static const PlayerTitleConfig* NewTitle(const std::vector<PlayerTitleConfig>& titles, int from, int to);
    // The rows of the titles panel for a shown level: every title reached, then the next one locked.
    struct TitleRow {
        int index = 0;
        bool locked = false;
    };
    static std::vector<TitleRow> TitleRows(const std::vector<PlayerTitleConfig>& titles, int shown_level);

    // Fills the level part of a fresh top bar and wires its buttons.
    static void StartInitialized(engine::Node* menu_transform);
    // Shows the level, the bar and the title of the record in the top bar.
    static void UpdateMenu(engine::Node* menu_transform);
    // Opens the titles panel beside the top bar.
    static void ViewPlayerTitles();

    // Queues the experience routine (takes over the queue) and the coin burst (does not).
    static void AppendExperience(int experience);
    static void AppendCoins(int booster_coins, int reward_multiple);

    static engine::Routine BoosterRunning(engine::Handle<Corvinel::ScenesManager::BaseScene> base_scene,
                                          int booster_coins, int reward_multiple);
    static engine::Routine ExperienceRunning(engine::Handle<Corvinel::ScenesManager::BaseScene> base_scene,
                                             int experience);

private:
    static void RewardCoins(engine::Node* parent, engine::Vec3 start, int booster_coins);
    static void RewardMultiple(engine::Node* parent, engine::Vec3 start, int reward_multiple);
    // Pops up the level-up dialog; false when it is not loaded (the queue then goes on by itself).
    static bool OpenLevelUpgrade(int shown_level, const PlayerTitleConfig* title);
};

}  // namespace cardeloom
