// The robot player, a development aid: plays the current game by itself, one action every half second,
// making the first move the hint rules find and drawing from the stock when there is none. Its moves are
// real moves: counted, scored and recorded for undo.
#pragma once

#include <optional>
#include <string>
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

    // Adds a robot to the board's object, replacing any earlier one.
    static RobotPlayer* AddTo(SolitaireBoard* solitaire_board);
    // Takes the robot off the board's object, as a new game does.
    static void RemoveFrom(SolitaireBoard* solitaire_board);

    void Start() override;
    // Moves the cards in order from start_stack to default_stack through the piles' step operations.
    static void HintPoker(SolitaireBoard* solitaire_board, DefaultStack* start_stack, const std::vector<NormalPoker*>& drag_pokers,
                          DefaultStack* default_stack);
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

    std::string TypeName() const override { return "RobotPlayer"; }

private:
    engine::Routine StartPlay(engine::Handle<SolitaireBoard> solitaire_board);
};

}  // namespace cardeloom
