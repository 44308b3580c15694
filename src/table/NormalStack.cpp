// Tableau columns.
#include "table/NormalStack.h"

#include <algorithm>
#include <cstdlib>

#include "table/CollectStack.h"
#include "table/PokerMotion.h"
#include "table/PokerRules.h"
#include "table/SolitaireBoard.h"
#include "table/StepBufferSystem.h"
#include "table/TableAssets.h"
#include "table/TableSound.h"
#include "table/TableSystems.h"

namespace cardeloom {

// Lays out a column from its first card downwards: a face-down card takes a fixed 30, while
// face-up cards share the remaining height between 30 and 80. Since the gap depends on the counts
// of both sides, adding or removing cards lays out the whole column again. Taps and drops meet in
// CollectTo and MoveRunTo, which record the move before taking cards out. Taking them out then
// goes through NextPoker, which turns a newly exposed card and records that as well.
float NormalStack::SharedGap(float height, int background_number, int front_number) {
    // With one open card or none there is no gap to share, and the division below would be by zero
    // or by a negative number.
    if (front_number <= 1) return MAX_STACK;
    // The last card needs no gap after it, hence the minus one. With height 400, 3 cards down and
    // 7 up, this is (400 - 90) / 6, about 51.7.
    float gap = (height - MIN_STACK * background_number) / float(front_number - 1);
    // The lower limit wins over the height: 300 with 5 down and 10 up gives 16.7, raised to 30, so
    // the cards spread over 420 and run past the zone.
    return std::clamp(gap, MIN_STACK, MAX_STACK);
}

float NormalStack::UpdateSize(int background_number, int front_number) const {
    return SharedGap(safety_height, background_number, front_number);
}

// The step after a card depends on that card's own side. Down, down, up, up with gap 50 gives y =
// 0, -30, -60, -110.
std::vector<engine::Vec3> NormalStack::Positions(const std::vector<bool>& face_up, float gap) {
    std::vector<engine::Vec3> out;
    float y = 0;
    for (bool up : face_up) {
        out.push_back({0, -y, 0});
        y += up ? gap : MIN_STACK;
    }
    return out;
}

// Returns face-down first, then face-up. A card counts as up as soon as its turn begins.
std::pair<int, int> NormalStack::Counts() const {
    int down = 0, up = 0;
    for (auto* p : current_pokers) (p->poker_opening ? up : down) += 1;
    return {down, up};
}

// The sign is dropped, so a height measured downwards works too.
void NormalStack::StartSafetyZone(float height) { safety_height = std::abs(height); }

// Negative numbers stand for face-down cards. Only a restored game uses that here; in a fresh deal
// every card starts on its back, whatever its sign.
void NormalStack::StartStack(SolitaireBoard* board, int stack_number, const std::vector<int>& number_pokers) {
    stack_guid = "normal_stack_" + std::to_string(stack_number);
    solitaire_board = board;
    current_pokers.clear();
    int down = 0, up = 0;
    for (int n : number_pokers) (n < 0 ? down : up) += 1;
    // The gap needs the totals, so the numbers are counted before the first card is placed.
    float gap = UpdateSize(down, up);
    bool restored = board->solitaire_start.reverse_clone_data;
    float y = 0;
    for (int n : number_pokers) {
        engine::Node* node = TableAssets::CreatePoker(this->node());
        auto* poker = node->GetComponent<NormalPoker>();
        node->SetLocalPosition({0, y, 0});
        poker->StartPoker(n);
        poker->StartPosition({0, y, 0});
        current_pokers.push_back(poker);
        if (!restored || n < 1) poker->VisablePokerBackground();
        else poker->VisablePokerFront();
        BandingNormalPoker(poker);
        // A fresh deal lies 30 apart until the deal turns the top cards.
        y -= (restored && n > 0) ? gap : MIN_STACK;
    }
}

void NormalStack::BandingNormalPoker(NormalPoker* current_poker) {
    current_poker->SetBindings([this](NormalPoker* p) { OnTap(p); },
                               [this](NormalPoker* p, engine::PointerEventData& d) { OnDragStart(p, d); });
}

// Returns the card and everything lying on it, or an empty run if the card is not in this column.
// In a column 9, 8, 7, the run from 8 is 8, 7.
std::vector<NormalPoker*> NormalStack::NextPokers(NormalPoker* normal_poker) const {
    auto it = std::find(current_pokers.begin(), current_pokers.end(), normal_poker);
    if (it == current_pokers.end()) return {};
    return {it, current_pokers.end()};
}

// For a run, only the card passed in is tested against the top; the cards on it are not looked at.
bool NormalStack::PokerAvailable(const NormalPoker* normal_poker) const {
    return normal_poker && ColumnAccepts(TopNumber(), normal_poker->poker_number);
}

// Compares rank and colour but not suit, so two red sevens count as the same.
bool NormalStack::SamePoker(const NormalPoker* normal_poker) const {
    if (current_pokers.empty() || !normal_poker) return false;
    int top = TopNumber();
    return PokerRank(top) == PokerRank(normal_poker->poker_number) &&
           PokerColour(top) == PokerColour(normal_poker->poker_number);
}

// The arrivals are counted as face up before the gap is worked out, so the present cards close up
// to make room. With height 300, 2 down and 3 up, the gap is 80; two more cards make it (300 - 60)
// / 4 = 60.
void NormalStack::AppendPokers(const std::vector<NormalPoker*>& normal_pokers) {
    auto [down, up] = Counts();
    float gap = UpdateSize(down, up + int(normal_pokers.size()));
    std::vector<bool> faces;
    for (auto* p : current_pokers) faces.push_back(p->poker_opening);
    for (size_t i = 0; i < normal_pokers.size(); ++i) faces.push_back(true);
    auto positions = Positions(faces, gap);
    for (size_t i = 0; i < current_pokers.size(); ++i)
        PokerMotion::CurvedFlight(current_pokers[i]->node(), positions[i], 0.25);
    int layer = BaseLayer();
    for (auto* poker : normal_pokers) {
        poker->RaiseLayer(0.25f, layer++);
        current_pokers.push_back(poker);
        Attach(poker);
        // The card was just pushed, so size - 1 is its own index in the positions worked out for
        // the finished column.
        PokerMotion::CurvedFlight(poker->node(), positions[current_pokers.size() - 1], 0.25);
        PokerMotion::ScalePulse(poker->node());
        BandingNormalPoker(poker);
    }
}

// If the card was not in this column, nothing is turned.
void NormalStack::RemovePoker(NormalPoker* normal_poker) {
    if (Take(normal_poker)) NextPoker();
}

// The whole run is taken out before NextPoker, so only the card that ends up exposed is looked at.
void NormalStack::RemovePokers(const std::vector<NormalPoker*>& normal_pokers) {
    for (auto* p : normal_pokers) Take(p);
    NextPoker();
}

void NormalStack::NextPoker() {
    // Laying out before the turn is enough: when all cards beneath the last one are face down too,
    // they are 30 apart either way, and turning the last moves none of them.
    RevokePokers();
    if (current_pokers.empty() || current_pokers.back()->poker_opening) return;
    auto* exposed = current_pokers.back();
    // Callers that record a move append it before removing cards, so this entry follows the move
    // that exposed the card.
    if (solitaire_board) solitaire_board->AppendBuffer(std::make_unique<OpenPokerBuffer>(exposed));
    exposed->OpenPokerFront();
    if (solitaire_board) {
        solitaire_board->LevelCompletedByAllPokerOpen();
        // Drags are held off for a moment while the card turns.
        solitaire_board->disable_system->DisableDrag(0.25f);
    }
}

// Every listed card is attached to this column again, so a card that is leaving must be out of the
// list before this runs.
void NormalStack::RevokePokers() {
    auto [down, up] = Counts();
    std::vector<bool> faces;
    for (auto* p : current_pokers) faces.push_back(p->poker_opening);
    auto positions = Positions(faces, UpdateSize(down, up));
    for (size_t i = 0; i < current_pokers.size(); ++i) {
        Attach(current_pokers[i]);
        PokerMotion::CurvedFlight(current_pokers[i]->node(), positions[i], 0.25);
    }
}

// The StackBuffer is appended before RemovePoker, because removal may append the entry for a
// turned card. The 10 points are buffered and added as equal amounts.
void NormalStack::CollectTo(NormalPoker* poker, CollectStack* target) {
    auto* board = solitaire_board;
    board->collect_sound_system->CollectPoker();
    board->UserStep();
    board->AppendBuffer(std::make_unique<StackBuffer>(poker, this, target));
    target->AppendPoker(poker);
    RemovePoker(poker);
    board->AppendBuffer(std::make_unique<AppendScoreBuffer>(10));
    board->score_system->AppendScore(10);
    board->LevelCompletedByAllPokerOpen();
    board->aids->StartAuxiliary();
    board->aids->RestartIdleHint();
}

void NormalStack::MoveRunTo(const std::vector<NormalPoker*>& run, NormalStack* target, bool by_drag) {
    auto* board = solitaire_board;
    if (by_drag) {
        TableSound::PlaySound("move_card");
        board->collect_sound_system->NextPoker();
    }
    board->UserStep();
    board->AppendBuffer(std::make_unique<StacksBuffer>(run, this, target));
    // Removal comes first: while the run was still listed here, RevokePokers would pull it back
    // under this column. A move between columns changes no score.
    RemovePokers(run);
    target->AppendPokers(run);
    board->aids->RestartIdleHint();
    if (!by_drag) TableSound::PlaySound("move_card");
}

void NormalStack::OnTap(NormalPoker* poker) {
    auto* board = solitaire_board;
    if (!board || !board->Available()) return;
    board->timing_system->ResumeTiming();
    board->aids->StopHint();
    if (board->disable_system->Available() && poker->Available() && Contains(poker)) {
        board->disable_system->Disable(0.1f);
        // Only the top card may go to a foundation; a card with others on it can only move to a
        // column, together with them.
        if (poker == Top()) {
            for (auto* collect : board->collect_stacks)
                if (collect->PokerAvailable(poker)) {
                    CollectTo(poker, collect);
                    board->disable_system->DisableUndo(0.25f);
                    return;
                }
        }
        auto run = NextPokers(poker);
        // The first other column that accepts the tapped card gets the run. The success paths
        // return early because MoveRunTo and CollectTo restart the idle hint themselves.
        for (auto* column : board->normal_stacks)
            if (column != this && column->PokerAvailable(poker)) {
                MoveRunTo(run, column, false);
                board->disable_system->DisableUndo(0.25f);
                return;
            }
        TableSound::PlaySound("dont_move_card");
        // The whole run shakes, showing which cards would have moved.
        for (auto* p : run) PokerMotion::RefusalShake(p);
    }
    board->aids->RestartIdleHint();
}

// Any face-up card of the column can start a drag, not just the top one. The lock is held under
// stack_guid until it is released by that name.
void NormalStack::OnDragStart(NormalPoker* poker, engine::PointerEventData& data) {
    auto* board = solitaire_board;
    if (!board || !board->Available()) return;
    board->timing_system->ResumeTiming();  // a drag is an action like a tap: the clock starts with it
    if (board->disable_system->Available() && poker->Available() && board->disable_system->AvailableDrag() &&
        Contains(poker)) {
        board->disable_system->Disable(stack_guid);
        board->aids->PauseIdleHint();
        StartRoutine(DragNormalPoker(engine::Handle<NormalPoker>(poker), data.pointerId, data.pressPosition));
    }
    board->aids->RestartIdleHint();
}

// Handles are used because the drag lasts over many frames, and a card could be destroyed in the
// meantime.
std::vector<engine::Handle<NormalPoker>> NormalStack::DragRun(NormalPoker* poker) {
    std::vector<engine::Handle<NormalPoker>> run;
    for (auto* p : NextPokers(poker)) run.emplace_back(p);
    return run;
}

bool NormalStack::DropRun(NormalPoker* poker, const std::vector<NormalPoker*>& cards) {
    auto* board = solitaire_board;
    // Put the run back under its first card's column before deciding; the move re-lays it from there.
    for (auto* p : cards) Attach(p);
    // A foundation takes one card at a time, so longer runs go straight to the columns.
    if (cards.size() == 1 && poker == Top()) {
        for (auto* collect : board->GetCollectStacks(poker))
            if (collect->PokerAvailable(poker)) {
                CollectTo(poker, collect);
                board->disable_system->Release(stack_guid);
                return true;
            }
    }
    for (auto* column : board->GetNormalStacks(poker))
        if (column != this && column->PokerAvailable(poker)) {
            MoveRunTo(cards, column, true);
            board->disable_system->Release(stack_guid);
            return true;
        }
    // No pile took the run: the cards are still listed here and the lock is still held.
    return false;
}

// The run never left the list, so laying out the column brings it home. The raise keeps it above
// its neighbours on the way, in run order.
void NormalStack::ReturnRun(const std::vector<NormalPoker*>& cards) {
    RevokePokers();
    int layer = BaseLayer();
    for (auto* p : cards) p->RaiseLayer(0.25f, layer++);
}

// The card keeps the side it has; the layout reads it from poker_opening.
void NormalStack::StepAppendPoker(NormalPoker* poker) {
    current_pokers.push_back(poker);
    BandingNormalPoker(poker);
    RevokePokers();
    poker->RaiseLayer(0.25f, BaseLayer());
}

void NormalStack::StepRemovePoker(NormalPoker* poker) { RemovePoker(poker); }

void NormalStack::StepAppendPokers(const std::vector<NormalPoker*>& pokers) {
    int layer = BaseLayer();
    for (auto* p : pokers) {
        current_pokers.push_back(p);
        BandingNormalPoker(p);
        p->RaiseLayer(0.25f, layer++);
    }
    RevokePokers();
}

// Uses Take instead of RemovePokers, so the card left on top is not turned and no new entry is
// recorded.
void NormalStack::StepRemovePokers(const std::vector<NormalPoker*>& pokers) {
    for (auto* p : pokers) Take(p);
    RevokePokers();
}

engine::Vec3 NormalStack::HintPosition(engine::Node* game_transform) const {
    if (current_pokers.empty()) return InParentOf(game_transform, {0, 0, 0});
    auto [down, up] = Counts();
    engine::Vec3 top = current_pokers.back()->node()->localPosition();
    // While the top card hangs under another parent, its local position is not measured from this
    // column, so its stored home is used.
    if (current_pokers.back()->node()->parent() != node()) top = current_pokers.back()->start_local_position;
    // Points one gap below the top card, where the next one would lie: a top at -110 with gap 60
    // gives -170.
    return InParentOf(game_transform, {top.x, top.y - UpdateSize(down, up), top.z});
}

void NormalStack::StartReplay(const std::vector<ReplayNormalPoker>& replay_pokers) {
    int down = 0, up = 0;
    // Counts the recorded sides, not poker_opening, because the cards are turned only in the loop
    // below.
    for (auto& r : replay_pokers) (r.available ? up : down) += 1;
    float gap = UpdateSize(down, up);
    current_pokers.clear();
    float y = 0;
    for (auto& r : replay_pokers) {
        auto* p = r.normal_poker;
        Attach(p);
        // Done in list order, so later cards are drawn over earlier ones.
        p->node()->SetAsLastSibling();
        PokerMotion::StraightMove(p->node(), {0, y, 0}, 0.25);
        current_pokers.push_back(p);
        BandingNormalPoker(p);
        if (r.available) p->OpenPokerFront();
        else p->OpenPokerBackground();
        y -= r.available ? gap : MIN_STACK;
    }
}

}  // namespace cardeloom
