// The themes: the catalogue, the theme screen, the play background and the victory animation the card table
// plays after a win. Until the catalogue is read, the table's own card front and back are worn.
#pragma once

#include <functional>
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

class ThemeHelper {
public:
    // Reads the theme catalogue; without its tables the default theme stays worn.
    static engine::Routine StartInitialized();
    // Shows the chosen table background on the play screen's "table_background".
    static void UpdateThemePlayBackground(engine::Node* play_scene);
    // Whether the catalogue has something new to point out.
    static bool HadRedDot();
    // The theme screen; close_action runs when it is closed.
    static void ViewThemeScene(std::function<void()> close_action);
    // Tells the card table to play the victory animation below after a win.
    static void Install();
    // The victory animation: the cards fly round a track above the table, then fade out.
    static engine::Routine LevelCompletedAnimationRunning(engine::Handle<SolitaireBoard> solitaire_board,
                                                          std::vector<engine::Handle<NormalPoker>> running_pokers);
};

}  // namespace cardeloom
