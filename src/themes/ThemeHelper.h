// The themes: the catalogue, the theme screen, the play background and the victory animation the card table
// plays after a win. Until the catalogue is read, the table's own card front and back are worn.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Node;
}

namespace cardeloom {

class NormalPoker;
class SolitaireBoard;

// A theme a reward can hand out: its identifier, the picture that shows it and the package holding that picture.
struct ThemeRewardItem {
    std::string identifier;
    std::string picture;       // a table background's thumbnail, a card back's own picture
    std::string asset_bundle;  // the package of that picture
};

class ThemeHelper {
public:
    // Reads the theme catalogue; without its tables the default theme stays worn.
    static engine::Routine StartInitialized();
    // Shows the chosen table background on the play screen's "table_background".
    static void UpdateThemePlayBackground(engine::Node* play_scene);
    // Whether the catalogue has something new to point out.
    static bool HadRedDot();
    // The first table background (card back) of the catalogue the player does not own, or none.
    static std::optional<ThemeRewardItem> RandomThemePlayBackground();
    static std::optional<ThemeRewardItem> RandomThemePokerBackground();
    // False when a box giving a table background (card back) would hand out one whose package is not here.
    static bool TreasureBoxAvailable(bool play_background, bool poker_background);
    // The theme screen; close_action runs when it is closed.
    static void ViewThemeScene(std::function<void()> close_action);
    // Tells the card table to play the victory animation below after a win.
    static void Install();
    // The victory animation: the cards fly round a track above the table, then fade out.
    static engine::Routine LevelCompletedAnimationRunning(engine::Handle<SolitaireBoard> solitaire_board,
                                                          std::vector<engine::Handle<NormalPoker>> running_pokers);
};

}  // namespace cardeloom
