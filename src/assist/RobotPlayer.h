// The robot player, a development aid: plays the current game by itself, one action every half second,
// making the first move the hint rules find and drawing from the stock when there is none. Its moves are
// real moves: counted, scored and recorded for undo.
#pragma once

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "assist/AssistBoard.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace cardeloom {

class SolitaireBoard;
class DefaultStack;
class NormalPoker;

class RobotPlayer : public engine::Component {
public:
    static constexpr double kActionSeconds = 0.5;
    // Actions in a row in which no card reaches the foundations beyond the most so far and no face-down card
    // is turned, after which the robot gives the deal up.
    static constexpr int kMaxActionsWithoutProgress = 400;

    // Adds a robot to the board's object, replacing any earlier one.
    static RobotPlayer* AddTo(SolitaireBoard* solitaire_board);
    // Takes the robot off the board's object, as a new game does.
    static void RemoveFrom(SolitaireBoard* solitaire_board);

    void Start() override;
    // Moves the cards in order from start_stack to default_stack through the piles' step operations.
    static void HintPoker(SolitaireBoard* solitaire_board, DefaultStack* start_stack,
                          const std::vector<NormalPoker*>& drag_pokers, DefaultStack* default_stack);
    // The move the robot makes now with its score, or none when it would draw or turn the stock over.
    struct Choice {
        BoardMove move;
        int score = 0;
        bool collect = false;  // onto a foundation
        bool sound = true;     // plays "move_card"
    };
    static std::optional<Choice> ChooseMove(const SolitaireBoard& solitaire_board);
    // One action now; false when there was nothing at all to do.
    static bool StartPlayRunning(SolitaireBoard* solitaire_board);

    // Notes the position after an action; true when the robot should give the deal up (as lost): the position
    // came back (the robot acts on the position alone, so it would go round for ever) or too many actions
    // passed without progress.
    bool GiveUp(const SolitaireBoard& solitaire_board);

    std::string TypeName() const override { return "RobotPlayer"; }

private:
    engine::Routine StartPlay(engine::Handle<SolitaireBoard> solitaire_board);

    std::unordered_set<std::string> seen_positions_;
    int actions_without_progress_ = 0;
    int most_home_ = 0;
    int fewest_hidden_ = 53;
};

}  // namespace cardeloom
