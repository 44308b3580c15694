// The robot's action loop and its one action per turn.
#include "assist/RobotPlayer.h"

#include <algorithm>

#include "assist/AssistBoard.h"
#include "assist/AutoHintSystem.h"
#include "assist/HintSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/PointerEvents.h"
#include "table/CollectSoundSystem.h"
#include "table/CollectStack.h"
#include "table/NextHideStack.h"
#include "table/NextOpenStack.h"
#include "table/NormalStack.h"
#include "table/ScoreSystem.h"
#include "table/SolitaireBoard.h"
#include "table/StepBufferSystem.h"
#include "table/TableSound.h"
#include "table/TimingSystem.h"

namespace cardeloom {

namespace {

// The earliest match in the list wins. The pointer leads into the caller's vector, so ChooseMove
// copies the move into its Choice before that vector goes.
const BoardMove* FirstOfRule(const std::vector<BoardMove>& moves, int rule, HintPile to) {
    for (auto& m : moves)
        if (m.hint.rule == rule && m.hint.to == to) return &m;
    return nullptr;
}
const BoardMove* FirstOfRule(const std::vector<BoardMove>& moves, int rule) {
    for (auto& m : moves)
        if (m.hint.rule == rule) return &m;
    return nullptr;
}

// Asks about all the cards NextHandPokers gives, not just one, against each foundation. ChooseMove
// uses it to hold back a move onto a column.
bool ReachableFitsFoundation(const SolitaireBoard& board) {
    for (auto* poker : board.NextHandPokers())
        for (auto* f : board.collect_stacks)
            if (f->PokerAvailable(poker)) return true;
    return false;
}

// One recorded move: a step marker, the cards' move, and the score change when it scores.
void Perform(SolitaireBoard* board, const BoardMove& move, int score) {
    // The marker is recorded before the cards' entry, so that a walk back through the history
    // reverses the cards first and reaches the marker with the table as it was before the move.
    board->timing_system->ResumeTiming();
    board->UserStep();
    board->AppendBuffer(std::make_unique<StacksBuffer>(move.drag_pokers, move.start_stack, move.default_stack));
    RobotPlayer::HintPoker(board, move.start_stack, move.drag_pokers, move.default_stack);
    // The same amount goes into the history and onto the score. A move worth nothing leaves no
    // score entry.
    if (score > 0) {
        board->AppendBuffer(std::make_unique<AppendScoreBuffer>(score));
        board->score_system->AppendScore(score);
    }
    if (move.start_stack == board->next_open_stack) board->next_hide_stack->UpdateBackground();
}

}  // namespace

// Removing first keeps two robots from playing the same board. Unlike RemoveFrom, this needs a
// board that is not null.
RobotPlayer* RobotPlayer::AddTo(SolitaireBoard* board) {
    RemoveFrom(board);
    return board->node()->AddComponent<RobotPlayer>();
}

void RobotPlayer::RemoveFrom(SolitaireBoard* board) {
    if (!board) return;
    for (auto* robot : board->node()->GetComponents<RobotPlayer>()) {
        // Stopped before the destruction, so the action loop cannot make another move on behalf of
        // a robot that is going away.
        robot->StopAllRoutines();
        engine::Destroy(robot);
    }
}

void RobotPlayer::Start() {
    if (auto* board = node()->GetComponent<SolitaireBoard>())
        StartRoutine(StartPlay(engine::Handle<SolitaireBoard>(board)));
}

void RobotPlayer::HintPoker(SolitaireBoard*, DefaultStack* start_stack, const std::vector<NormalPoker*>& drag_pokers,
                            DefaultStack* default_stack) {
    // Each card leaves its pile before it joins the other, one at a time, so the cards arrive in
    // the order of drag_pokers.
    for (auto* poker : drag_pokers) {
        start_stack->StepRemovePoker(poker);
        default_stack->StepAppendPoker(poker);
    }
}

// The board may be destroyed or the game may end during any wait, so the handle and the playing
// flag are tested again after each one before the board is touched.
engine::Routine RobotPlayer::StartPlay(engine::Handle<SolitaireBoard> board) {
    if (!board) co_return;
    board->hint_system->StopHint();
    board->auto_hint_system->StopAutoHint();
    while (board && !board->solitaire_start_playing) co_await engine::Wait(kActionSeconds);
    while (board && board->solitaire_playing) {
        co_await engine::Wait(kActionSeconds);
        if (!board || !board->solitaire_playing) break;
        // GiveUp is asked only after a real action and while the game goes on, so a winning action
        // is not judged. When there was nothing to do the loop simply waits for its next turn.
        if (StartPlayRunning(board.get()) && board->solitaire_playing && GiveUp(*board)) {
            engine::Log::Warning("robot: no progress in this deal ({} actions since the last); giving it up as lost",
                                 actions_without_progress_);
            board->LevelFaild();
            co_return;
        }
    }
}

bool RobotPlayer::GiveUp(const SolitaireBoard& board) {
    const SolitaireStart layout = board.Layout();
    std::string key;
    int home = 0, hidden = 0;
    auto add = [&](const std::vector<int>& pile) {
        for (int n : pile) {
            // The separators keep different layouts apart: without them 1, 12 and 11, 2 would both
            // read 112. The minus sign stays in, so turning a card face up makes a new position.
            key += std::to_string(n);
            key += ',';
            hidden += n < 0;
        }
        key += '|';
    };
    for (auto& c : layout.normal_pokers) add(c);
    for (auto& f : layout.collect_pokers) {
        add(f);
        home += int(f.size());
    }
    add(layout.next_open_pokers);
    add(layout.next_hide_pokers);
    // Progress means beating the best so far. Taking a card off a foundation and putting it back,
    // 10 to 9 to 10, does not reset the count. fewest_hidden_ starts at 53, more than a deck can
    // hide, so the first call counts as progress.
    if (home > most_home_ || hidden < fewest_hidden_) {
        most_home_ = std::max(most_home_, home);
        fewest_hidden_ = std::min(fewest_hidden_, hidden);
        actions_without_progress_ = 0;
    } else {
        ++actions_without_progress_;
    }
    // The position is noted even when there was progress. One return to a noted position is enough
    // to give up, without waiting for the action limit.
    const bool repeated = !seen_positions_.insert(std::move(key)).second;
    return repeated || actions_without_progress_ >= kMaxActionsWithoutProgress;
}

// The order of the tests is the robot's strategy: the first rule with a move wins, whatever the
// scores. Rule 3 is split by destination, with foundations at 15 points ahead of columns at 5.
std::optional<RobotPlayer::Choice> RobotPlayer::ChooseMove(const SolitaireBoard& board) {
    const auto moves = AssistBoard::FindMoves(board);
    if (const BoardMove* m = FirstOfRule(moves, 1)) return Choice{*m, 0, false, true};
    if (const BoardMove* m = FirstOfRule(moves, 2)) return Choice{*m, 10, true, false};
    if (const BoardMove* m = FirstOfRule(moves, 3, HintPile::Foundation)) return Choice{*m, 15, true, true};
    // While some card from NextHandPokers fits a foundation, this move is passed over and the
    // choice falls to rules 4 and 5, or to drawing.
    if (const BoardMove* w = FirstOfRule(moves, 3, HintPile::Column); w && !ReachableFitsFoundation(board))
        return Choice{*w, 5, false, true};
    if (const BoardMove* m = FirstOfRule(moves, 4)) return Choice{*m, 0, false, true};
    if (const BoardMove* m = FirstOfRule(moves, 5)) return Choice{*m, 0, false, true};
    return std::nullopt;
}

bool RobotPlayer::StartPlayRunning(SolitaireBoard* board) {
    if (auto choice = ChooseMove(*board)) {
        Perform(board, choice->move, choice->score);
        if (choice->collect) board->collect_sound_system->CollectPoker();
        else board->collect_sound_system->NextPoker();
        if (choice->sound) TableSound::PlaySound("move_card");
    } else {
        engine::PointerEventData tap;
        // Drawing goes through the same click handlers as a player's tap: on the front card while
        // the stock has any, otherwise on the empty stock itself to turn the waste over.
        if (!board->next_hide_stack->current_pokers.empty()) {
            board->next_hide_stack->current_pokers.front()->OnPointerClick(tap);
        } else if (!board->next_open_stack->current_pokers.empty()) {
            board->next_hide_stack->OnPointerClick(tap);
        } else {
            return false;
        }
        return true;
    }
    // The piles' own moves run these checks; the step operations leave them to the caller.
    board->LevelCompletedByAllPokerOpen();
    board->LevelCompletedByAllPokerCollect();
    return true;
}

}  // namespace cardeloom
