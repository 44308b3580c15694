// The real-board replay of solver wins: a headless play screen, pointer presses found by hit testing, and
// a plain comparison of the piles after every move.
#include "tools/checker/BoardChecker.h"
#include "assist/TableAssists.h"
#include "themes/ThemeHelper.h"

#include <algorithm>
#include <cstdlib>

#include "engine/input/EventSystem.h"
#include "engine/input/Raycaster.h"
#include "engine/testing/Harness.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "table/CollectStack.h"
#include "table/DisableSystem.h"
#include "table/NextHideStack.h"
#include "table/NextOpenStack.h"
#include "table/NormalStack.h"
#include "table/PlayTableBuilder.h"
#include "table/SolitaireBoard.h"
#include "table/TableRecord.h"

namespace cardeloom {

namespace {

// Plays a solver's moves on the real board through pointer events and compares the piles with a
// simple model after each one. Check() deals the deck, confirms the deal against the solver's
// position, then for each move takes a layout, sends the gesture with Play(), waits in Settle()
// and compares the new layout with Expected(). The end goes through AwaitVictory(), reached by way
// of FinishByBoard() if the board's finish panel covered a card first. results_ collects what the
// board reports and blocked_ remembers that a press found no free point; both are cleared for each
// deal. In layouts a negative number is a face-down card and the last entry is the top.
int SuitOf(int card) { return (card - 1) / 13; }

std::string List(const std::vector<int>& pile) {
    std::string s = "[";
    for (int n : pile) s += (s.size() > 1 ? "," : "") + std::to_string(n);
    return s + "]";
}

// Uses the node's x and y directly as a screen point, with no camera projection, which is how the
// presses and drops below are aimed.
engine::Vec2 ScreenOf(const engine::Node* n) {
    auto p = n->position();
    return {p.x, p.y};
}

// The card whose picture is top-most under a screen point, if any.
const NormalPoker* CardAt(engine::World& world, engine::Vec2 at) {
    auto* graphic = engine::Raycast(world, engine::Screen::main(), at);
    if (!graphic) return nullptr;
    // The hit graphic may be a child of the card, so the search climbs until a node has the card
    // component. Something else lying on top, such as a panel, leads to null.
    for (auto* n = graphic->node(); n; n = n->parent())
        if (auto* poker = n->GetComponent<NormalPoker>()) return poker;
    return nullptr;
}

}  // namespace

// Puts the foundations in suit order. On the board their places can differ from game to game,
// while the model and the comparison index them by suit. A pile that starts with card 14 goes to
// slot 1, and suits without cards stay as empty piles, so there are always four slots.
SolitaireStart PlainLayout(const SolitaireBoard* board) {
    SolitaireStart s = board->Layout();
    std::vector<std::vector<int>> by_suit(4);
    for (auto& pile : s.collect_pokers)
        if (!pile.empty()) by_suit[size_t(SuitOf(pile.front()))] = pile;
    s.collect_pokers = by_suit;
    return s;
}

// Applies one move to a copy of the layout without judging whether it is legal. The layout must
// come from PlainLayout(), because foundations are found by suit.
SolitaireStart Expected(SolitaireStart s, const solver::Move& move) {
    using solver::MoveKind;
    auto& columns = s.normal_pokers;
    // Turns up the card a move has exposed: -20 at the end of a column becomes 20. A face-up top
    // or an empty column is left as it is.
    auto turn = [&](int column) {
        auto& c = columns[size_t(column)];
        if (!c.empty() && c.back() < 0) c.back() = -c.back();
    };
    switch (move.kind) {
        case MoveKind::Draw:
            // Cards move one at a time, so the last one drawn is the top of the waste: a stock
            // ending 5, 6, 7 adds 7, 6, 5 to the waste in draw three. With fewer than three left
            // it moves what there is.
            for (int i = 0; i < (s.three_hand_mode_setting ? 3 : 1) && !s.next_hide_pokers.empty(); ++i) {
                s.next_open_pokers.push_back(s.next_hide_pokers.back());
                s.next_hide_pokers.pop_back();
            }
            break;
        case MoveKind::Recycle:
            // Reversing the waste restores the draw order: waste 7, 6, 5 becomes stock 5, 6, 7,
            // and 7 is drawn first again. This replaces the stock, which Play() has already
            // required to be empty.
            s.next_hide_pokers.assign(s.next_open_pokers.rbegin(), s.next_open_pokers.rend());
            s.next_open_pokers.clear();
            break;
        case MoveKind::ColumnToColumn: {
            auto& from = columns[size_t(move.from)];
            // Clamped to the cards present, so a bad count cannot make the iterators below leave
            // the column.
            size_t count = std::min(size_t(std::max<int>(move.count, 0)), from.size());
            // The run is copied before the source shrinks, which keeps it intact for the insertion
            // into the other column.
            std::vector<int> run(from.end() - std::ptrdiff_t(count), from.end());
            from.resize(from.size() - count);
            auto& to = columns[size_t(move.to)];
            to.insert(to.end(), run.begin(), run.end());
            turn(move.from);
            break;
        }
        case MoveKind::ColumnToFoundation:
            if (!columns[size_t(move.from)].empty()) columns[size_t(move.from)].pop_back();
            // The card comes from the move and not from the pile; Play() has checked that the two
            // agree before this result is compared.
            s.collect_pokers[size_t(SuitOf(move.card))].push_back(move.card);
            turn(move.from);
            break;
        case MoveKind::WasteToColumn:
            if (!s.next_open_pokers.empty()) s.next_open_pokers.pop_back();
            columns[size_t(move.to)].push_back(move.card);
            break;
        case MoveKind::WasteToFoundation:
            if (!s.next_open_pokers.empty()) s.next_open_pokers.pop_back();
            s.collect_pokers[size_t(SuitOf(move.card))].push_back(move.card);
            break;
        case MoveKind::FoundationToColumn: {
            auto& pile = s.collect_pokers[size_t(SuitOf(move.card))];
            if (!pile.empty()) pile.pop_back();
            columns[size_t(move.to)].push_back(move.card);
            break;
        }
    }
    return s;
}

// Compares just the four groups of piles, not the settings also held in the layout. Order and sign
// both count, so a card that was not turned up is a difference. Both sides need their foundations
// in suit order.
bool SameLayout(const SolitaireStart& a, const SolitaireStart& b) {
    return a.normal_pokers == b.normal_pokers && a.collect_pokers == b.collect_pokers &&
           a.next_hide_pokers == b.next_hide_pokers && a.next_open_pokers == b.next_open_pokers;
}

// Writes the piles for a fault message in the form c0[-3,17] f0[1,2] stock[] waste[], with the top
// card last.
std::string Describe(const SolitaireStart& s) {
    std::string out;
    for (size_t k = 0; k < s.normal_pokers.size(); ++k) out += "c" + std::to_string(k) + List(s.normal_pokers[k]) + " ";
    for (size_t k = 0; k < s.collect_pokers.size(); ++k)
        out += "f" + std::to_string(k) + List(s.collect_pokers[k]) + " ";
    return out + "stock" + List(s.next_hide_pokers) + " waste" + List(s.next_open_pokers);
}

BoardChecker::BoardChecker(double frame_time) : h_(std::make_unique<engine::testing::Harness>(frame_time)) {
    // The record is reached through a global accessor, so it is reset before the scene is built to
    // keep an earlier checker's settings out.
    TableRecord::Reset();
    RegisterAssistComponents();
    ThemeHelper::Install();
    scene_ = PlayTableBuilder::Build(h_->world());
    board_ = PlayTableBuilder::BoardOf(scene_);
    h_->RunFrames(1);
}

BoardChecker::~BoardChecker() {
    // Running tweens are held by a global manager and not by the harness, so they are stopped
    // before the world they animate is destroyed. The record is reset last, when no board is left.
    engine::TweenManager::Get().KillAll();
    h_.reset();
    TableRecord::Reset();
}

// Runs frames until both taps and drags are accepted and no tween is playing, or returns false
// after max_seconds. Comparing earlier could catch cards in mid-move.
bool BoardChecker::Settle(double max_seconds) {
    return h_->RunUntil(
        [&] {
            auto* gate = board_->disable_system;
            return gate->Available() && gate->AvailableDrag() && engine::TweenManager::Get().PlayingCount() == 0;
        },
        max_seconds);
}

// Finds a point where a press reaches this card and writes it to out only on success. On failure
// it sets blocked_, which Check() uses to tell a covered card from other faults.
bool BoardChecker::PressPoint(const NormalPoker* card, engine::Vec2& out) {
    // Near the top edge first: the part of a card that the next card in its column leaves visible. Only the
    // finish panel can lie over a card, so the hit test (costly) is left to the time it shows.
    for (float y : {100.f, 80.f, 40.f, 0.f, -60.f, -100.f}) {
        // The offsets are in the card's own space, so the transform accounts for its place and
        // scale on the table.
        auto p = card->node()->TransformPoint({0, y, 0});
        engine::Vec2 at{p.x, p.y};
        if (!board_->visable_level_completed || CardAt(h_->world(), at) == card) {
            out = at;
            return true;
        }
    }
    blocked_ = true;
    return false;
}

// Returns false for a null card without setting blocked_; only a card that is present but covered
// sets it. True means that the tap was sent, not that the board moved anything.
bool BoardChecker::Tap(const NormalPoker* card) {
    engine::Vec2 at;
    if (!card || !PressPoint(card, at)) return false;
    // Press and release reach the dispatcher in one frame: a quick tap, one frame less per move.
    auto* events = engine::EventSystem::current();
    events->PointerDown(0, at);
    events->PointerUp(0, at);
    h_->RunFrames(1);
    return true;
}

// Serves both drawing and recycling, since both are a tap on the stock's place. With an empty
// stock there is no top card to compare the hit with, so the tap is sent without that test.
bool BoardChecker::TapStock() {
    engine::Vec2 at = ScreenOf(board_->next_hide_stack->node());
    if (auto* top = board_->next_hide_stack->Top();
        top && board_->visable_level_completed && CardAt(h_->world(), at) != top)
        return blocked_ = true, false;
    // Press and release reach the dispatcher in one frame: a quick tap, one frame less per move.
    auto* events = engine::EventSystem::current();
    events->PointerDown(0, at);
    events->PointerUp(0, at);
    h_->RunFrames(1);
    return true;
}

// Sends a whole drag in steps, with a frame after each so the board can react. True means the
// gesture was sent; a drop that the board turns down shows up when the layouts are compared.
bool BoardChecker::DragTo(const NormalPoker* card, int column) {
    engine::Vec2 from;
    if (!card || !PressPoint(card, from)) return false;
    auto* events = engine::EventSystem::current();
    // Read before the press, because the card's position changes once the drag takes hold.
    engine::Vec2 card_at = ScreenOf(card->node());
    events->PointerDown(0, from);
    h_->RunFrames(1);
    // The dispatcher's drag begins after a short move, the pile's own threshold is counted from there, and
    // from the point where that one is passed the card keeps its offset to the finger.
    engine::Vec2 begun = from + engine::Vec2{0, 15};
    // With the 15 units already moved, the finger is now 20 plus the threshold above the press
    // point, 5 past what the pile asks for.
    engine::Vec2 lifted = begun + engine::Vec2{0, DefaultStack::kDragThreshold + 5};
    events->PointerMove(0, begun);
    h_->RunFrames(1);
    events->PointerMove(0, lifted);
    h_->RunFrames(1);
    engine::Vec2 anchor = ScreenOf(board_->normal_stacks[size_t(column)]->Anchor());
    // Aims the finger so that the card lands on the anchor, not the finger itself. With the card
    // at (100, 500), the finger at (100, 630) and the anchor at (300, 400), the drop point is
    // (300, 530).
    engine::Vec2 drop = anchor + (lifted - card_at);
    // The move gets its own frame before the release, so the card has followed to the drop point
    // when it is let go.
    events->PointerMove(0, drop);
    h_->RunFrames(1);
    events->PointerUp(0, drop);
    h_->RunFrames(1);
    return true;
}

// Returns an empty string once the gesture is sent, otherwise the reason it was not. The piles are
// checked against the move first, because a gesture on a different card could still make some
// legal move and hide where the replay went wrong.
std::string BoardChecker::Play(const solver::Move& move) {
    using solver::MoveKind;
    auto& columns = board_->normal_stacks;
    auto* waste = board_->next_open_stack;
    auto in_range = [](int k, size_t n) { return k >= 0 && size_t(k) < n; };
    switch (move.kind) {
        case MoveKind::Draw:
            // A tap on an empty stock is the recycle gesture, so a draw must be refused here, and
            // a recycle with cards left is refused below.
            if (board_->next_hide_stack->current_pokers.empty()) return "the stock is empty";
            return TapStock() ? "" : "the stock is covered";
        case MoveKind::Recycle:
            if (!board_->next_hide_stack->current_pokers.empty()) return "the stock is not empty";
            return TapStock() ? "" : "the stock is covered";
        case MoveKind::ColumnToFoundation:
            if (!in_range(move.from, columns.size())) return "no such column";
            if (columns[size_t(move.from)]->TopNumber() != move.card) return "the column's top card is another";
            // A tap names no target, so the board picks the destination itself; if it chooses a
            // column, the comparison in Check() reports it.
            return Tap(columns[size_t(move.from)]->Top()) ? "" : "the card is covered";
        case MoveKind::WasteToFoundation:
            if (waste->TopNumber() != move.card) return "the waste's top card is another";
            return Tap(waste->Top()) ? "" : "the card is covered";
        case MoveKind::ColumnToColumn: {
            if (!in_range(move.from, columns.size()) || !in_range(move.to, columns.size())) return "no such column";
            auto& pile = columns[size_t(move.from)]->current_pokers;
            if (move.count < 1 || size_t(move.count) > pile.size()) return "the column holds fewer cards";
            // The run is dragged by its lowest card: moving 2 cards from a pile of 5 takes hold of
            // index 3. The check above keeps this index inside the pile.
            const NormalPoker* lead = pile[pile.size() - size_t(move.count)];
            if (lead->poker_number != move.card) return "the run starts with another card";
            return DragTo(lead, move.to) ? "" : "the card is covered";
        }
        case MoveKind::WasteToColumn:
            if (!in_range(move.to, columns.size())) return "no such column";
            if (waste->TopNumber() != move.card) return "the waste's top card is another";
            return DragTo(waste->Top(), move.to) ? "" : "the card is covered";
        case MoveKind::FoundationToColumn: {
            if (!in_range(move.to, columns.size())) return "no such column";
            // The card is looked up by number among the foundation tops, since a foundation's
            // place on the board need not match its suit.
            for (auto* f : board_->collect_stacks)
                if (f->TopNumber() == move.card) return DragTo(f->Top(), move.to) ? "" : "the card is covered";
            return "no foundation shows the card";
        }
    }
    return "unknown move";
}

BoardCheck BoardChecker::Check(const solver::Deck& deck, bool draw_three, const std::vector<solver::Move>& moves) {
    BoardCheck check;
    results_.clear();
    blocked_ = false;
    // Set before the board starts, to agree with the draw_three passed to DealPosition below.
    // Expected() later reads the mode from the layout to choose between one and three cards.
    TableRecord::Get().three_hand_mode_setting = draw_three;
    TableRecord::Get().fast_mode_setting = false;
    std::vector<int> list(deck.begin(), deck.end());
    SolitaireStart start(list);
    bool dealt_out = false;
    // The listener holds a reference to a local variable, so it is removed right after the wait,
    // before either way out of this method.
    uint64_t listener = board_->start_play_event.AddListener([&](bool) { dealt_out = true; });
    board_->StartBoard(scene_, start, [this](SolitaireResult r) { results_.push_back(r); });
    // A board that played before still reads as playable during the new deal, so wait for the deal's end.
    bool ready = h_->RunUntil([&] { return dealt_out && board_->Available(); }, 10);
    board_->start_play_event.RemoveListener(listener);
    if (!ready) return check.fault = "the deal never became playable", check;
    Settle();

    // The board must deal the very position the solver searched.
    solver::Position dealt = solver::DealPosition(deck, draw_three);
    SolitaireStart plain = PlainLayout(board_);
    for (size_t k = 0; k < 7; ++k) {
        std::vector<int> column;
        // The lowest face_down cards of a column are hidden, so they are negated to match the
        // board's layout: two hidden cards under 9 read as -a, -b, 9.
        for (size_t i = 0; i < dealt.columns[k].size(); ++i)
            column.push_back(int(i) < dealt.face_down[k] ? -dealt.columns[k][i] : dealt.columns[k][i]);
        if (plain.normal_pokers[k] != column)
            return check.fault = "column " + std::to_string(k) + " was dealt otherwise", check;
    }
    if (plain.next_hide_pokers != dealt.stock) return check.fault = "the stock was dealt otherwise", check;

    for (const auto& move : moves) {
        SolitaireStart before = PlainLayout(board_);
        // Remembers how many reports there were, so the loop after the move looks only at those
        // this move caused.
        size_t reports = results_.size();
        std::string fault = Play(move);
        // A covered card while the finish panel shows is no fault. Breaking off leaves
        // moves_played below the number of moves, which is what selects FinishByBoard() after the
        // loop.
        if (!fault.empty() && blocked_ && board_->visable_level_completed) break;  // only the finish is left
        if (fault.empty() && !Settle()) fault = "the board never settled";
        if (fault.empty()) {
            SolitaireStart after = PlainLayout(board_);
            SolitaireStart expected = Expected(before, move);
            if (!SameLayout(after, expected))
                fault = "the board holds " + Describe(after) + "; expected " + Describe(expected);
        }
        if (!fault.empty())
            return check.fault =
                       "move " + std::to_string(check.moves_played + 1) + " (" + solver::ToString(move) + "): " + fault,
                   check;
        // Counted before the reports are read, so first_lost_report is a move number starting at
        // 1. Later lost reports raise the count but leave that number alone.
        ++check.moves_played;
        for (size_t i = reports; i < results_.size(); ++i)
            if (!results_[i].level_completed && check.lost_reports++ == 0) check.first_lost_report = check.moves_played;
    }
    check.fault = check.moves_played < int(moves.size()) ? FinishByBoard(check) : AwaitVictory(check);
    return check;
}

// Takes the finish the board offers in place of the remaining moves. All column cards must be face
// up by then; a hidden one means the panel came too early and is returned as a fault.
std::string BoardChecker::FinishByBoard(BoardCheck& check) {
    check.finished_by_board = true;
    for (auto* column : board_->normal_stacks)
        for (auto* p : column->current_pokers)
            if (!p->poker_opening) return "the finish panel showed with a face-down card";
    if (!h_->Tap("play_scene/main_canvas/root/solitaire_board/skip_background/btn_skip")) return "no finish button";
    return AwaitVictory(check);
}

// Waits for a won result in two stages of up to 30 seconds each: first for the win or a victory
// animation that can be skipped, then for the win after skipping. It returns an empty string and
// sets won on success.
std::string BoardChecker::AwaitVictory(BoardCheck& check) {
    auto won = [&] {
        // Looks through all reports, because lost ones may have come in before the win.
        return std::any_of(results_.begin(), results_.end(),
                           [](const SolitaireResult& r) { return r.level_completed; });
    };
    // The victory animation can be skipped a second after it starts, as a player may.
    auto skippable = [&] {
        // Looked up again on each frame of the wait, as the node may be absent or inactive until
        // the animation allows skipping.
        engine::Node* skip = scene_->Find("main_canvas/root/skip_animation_background");
        return skip && skip->activeInHierarchy();
    };
    if (!h_->RunUntil([&] { return won() || skippable(); }, 30)) {
        // Counts the cards on the foundations for the message, which tells a replay that stopped
        // short from a full board that raised no victory.
        size_t home = 0;
        for (auto* c : board_->collect_stacks) home += c->current_pokers.size();
        return "no victory after the last move; " + std::to_string(home) +
               " cards home: " + Describe(PlainLayout(board_));
    }
    // Skipped when the win has already been reported, since there may then be nothing to tap.
    if (!won()) h_->Tap(scene_->Find("main_canvas/root/skip_animation_background"));
    if (!h_->RunUntil(won, 30)) return "the victory raised no won result";
    check.won = true;
    return "";
}

}  // namespace cardeloom
