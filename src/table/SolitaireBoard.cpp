// The board controller: starting a game, the opening and deal, saving, layout and the piles' shared services.
#include "table/SolitaireBoard.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"
#include "table/AvailableSystem.h"
#include "table/CollectSoundSystem.h"
#include "table/CollectStack.h"
#include "table/DisableSystem.h"
#include "table/MovesSystem.h"
#include "table/NextHideStack.h"
#include "table/NextOpenStack.h"
#include "table/NormalStack.h"
#include "table/ScoreSystem.h"
#include "table/StepBufferSystem.h"
#include "table/TableAids.h"
#include "table/TableLayout.h"
#include "table/TableRecord.h"
#include "table/TableSound.h"
#include "table/TableSystems.h"
#include "table/TimingSystem.h"

namespace cardeloom {

// Runs one game on the table. StartBoard checks the deal record, clears the old cards, hands each
// pile its numbers, rebuilds the helper systems and starts the opening routine, which either deals
// the cards in flight or shows a restored board in place. During play the piles come here for drop
// candidates, layers, move counting and undo entries. Layout turns the piles back into plain
// numbers, which both SaveBoard and the hint tests work from. StartBoard has to run before the
// other services, since it creates the undo history and the record they read.
SolitaireBoard::SolitaireBoard() : aids(std::make_unique<TableAids>()) {}
SolitaireBoard::~SolitaireBoard() = default;

namespace {
// Piles whose drop anchor lies within a card's size of the dragged card, nearest first.
template <class Stack>
std::vector<Stack*> CandidatesOf(const std::vector<Stack*>& stacks, const NormalPoker* poker) {
    std::vector<std::pair<float, Stack*>> found;
    if (!poker || stacks.empty()) return {};
    engine::Node* board = stacks.front()->solitaire_board ? stacks.front()->solitaire_board->node() : nullptr;
    if (!board) return {};
    // Both points are taken into the board's own units, so the comparison with the card size holds
    // whatever scale the board is drawn at.
    engine::Vec3 card = board->InverseTransformPoint(poker->node()->position());
    for (auto* s : stacks) {
        engine::Vec3 anchor = board->InverseTransformPoint(s->Anchor()->position());
        float dx = std::abs(anchor.x - card.x), dy = std::abs(anchor.y - card.y);
        // A box test on both axes: the two card outlines must overlap, so a pile exactly one card
        // width or height away is already out.
        if (dx < SolitaireBoard::POKER_SIZE_X && dy < SolitaireBoard::POKER_SIZE_Y)
            found.push_back({std::sqrt(dx * dx + dy * dy), s});
    }
    // The stable sort keeps the piles' list order on a tie, so a card held exactly halfway between
    // two columns tries the earlier one first.
    std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Stack*> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

}  // namespace

void SolitaireBoard::Awake() { FindParts(); }

// Runs from Awake and again for each StartBoard, so a tree built or changed in between is picked
// up. Existing systems are reused, but aids is assigned afresh, which is why StartBoard starts it
// again afterwards. The piles are raw pointers gathered from the tree and belong to their nodes.
void SolitaireBoard::FindParts() {
    engine::Node* n = node();
    disable_system = n->GetOrAddComponent<DisableSystem>();
    timing_system = n->GetOrAddComponent<TimingSystem>();
    score_system = n->GetOrAddComponent<ScoreSystem>();
    moves_system = n->GetOrAddComponent<MovesSystem>();
    aids = TableAids::Create(*this);
    if (auto* area = n->Find("normal_pokers")) normal_stacks = area->GetComponentsInChildren<NormalStack>(true);
    if (auto* row = n->Find("collect_next_layouts/collect_layouts"))
        collect_stacks = row->GetComponentsInChildren<CollectStack>(true);
    if (auto* block = n->Find("collect_next_layouts/next_layouts")) {
        next_hide_stack = block->GetComponentInChildren<NextHideStack>(true);
        next_open_stack = block->GetComponentInChildren<NextOpenStack>(true);
    }
    // Looked up only when unset, so a panel assigned beforehand is kept.
    if (!skip_background) skip_background = n->Find("skip_background");
}

void SolitaireBoard::ValidateLayout(const SolitaireStart& start) const {
    if (normal_stacks.empty() || collect_stacks.empty() || !next_open_stack || !next_hide_stack)
        throw BoardLayoutError("the board has no piles");
    // Each column needs its own list because StartBoard indexes the record by column. Foundations
    // may be fewer than the piles; the remaining ones are started with nullptr.
    if (start.normal_pokers.size() < normal_stacks.size())
        throw BoardLayoutError("the deal record holds " + std::to_string(start.normal_pokers.size()) + " columns for " +
                               std::to_string(normal_stacks.size()));
    if (start.collect_pokers.size() > collect_stacks.size()) throw BoardLayoutError("too many foundations");
    // A saved text that does not hold each card exactly once would leave the piles and the undo history
    // pointing at cards that are not there.
    if (std::string problem = start.DeckProblem(); !problem.empty()) throw BoardLayoutError(problem);
}

void SolitaireBoard::StartBoard(engine::Node* scene, const SolitaireStart& start,
                                std::function<void(SolitaireResult)> game_call) {
    FindParts();
    // Both checks come before any card is cleared, so a record refused with BoardLayoutError
    // leaves the cards on the table as they were.
    ValidateLayout(start);
    StepBufferSystem::Validate(start.string_buffer ? &*start.string_buffer : nullptr);

    if (auto* group = node()->GetComponent<engine::CanvasGroup>()) group->interactable = true;
    solitaire_completed = false;
    win_result_.reset();
    game_call_event.RemoveAllListeners();
    if (game_call) game_call_event.AddListener(std::move(game_call));

    if (scene) skip_animation_background = scene->Find("main_canvas/root/skip_animation_background");
    if (skip_animation_background) skip_animation_background->SetActive(false);
    if (skip_background) {
        if (auto* skip = skip_background->Find("btn_skip"))
            if (auto* button = skip->GetComponent<engine::Button>()) {
                // The button outlives a game, so without this a tap in the third game would call
                // LevelCompleted three times. The listener holds a handle rather than this,
                // because the button may still fire after the board is gone.
                button->onClick.RemoveAllListeners();
                engine::Handle<SolitaireBoard> self(this);
                button->onClick.AddListener([self] {
                    if (!self) return;
                    self->LevelCompleted();
                    if (self->skip_background) self->skip_background->SetActive(false);
                });
            }
        skip_background->SetActive(false);
    }
    visable_level_completed = false;

    play_scene = scene;
    solitaire_start = start;
    solitaire_playing = true;

    // Old cards go at the end of this frame; the piles forget them now.
    for (auto* s : normal_stacks) s->current_pokers.clear();
    for (auto* s : collect_stacks) s->current_pokers.clear();
    next_open_stack->current_pokers.clear();
    next_hide_stack->current_pokers.clear();
    // This has to come before the StartStack calls: it destroys all cards found under the board,
    // and would take the new ones as well.
    for (auto* poker : node()->GetComponentsInChildren<NormalPoker>(true)) engine::Destroy(poker->node());
    running_pokers_.clear();

    if (node()->Find("layout_buttons/booster_magic"))
        for (auto* s : normal_stacks) s->StartSafetyZone(ColumnSafety());
    for (size_t k = 0; k < normal_stacks.size(); ++k)
        normal_stacks[k]->StartStack(this, int(k), start.normal_pokers[k]);
    for (size_t k = 0; k < collect_stacks.size(); ++k)
        collect_stacks[k]->StartStack(this, int(k),
                                      k < start.collect_pokers.size() ? &start.collect_pokers[k] : nullptr);
    next_open_stack->StartStack(this, &start.next_open_pokers);
    next_hide_stack->StartStack(start.three_hand_mode_setting, this, &start.next_hide_pokers);
    next_hide_stack->UpdateBackground();

    disable_system->Replay();
    aids->StartBoard(scene);
    timing_system->StartTiming(this, float(start.play_time));
    score_system->StartScore(start.play_scores);
    moves_system->StartMoves(start.play_moves);

    collect_sound_system = std::make_unique<CollectSoundSystem>();
    // The history starts from the saved text when the record has one, and from nullptr for a fresh
    // deal.
    step_buffer_system =
        std::make_unique<StepBufferSystem>(this, start.string_buffer ? &*start.string_buffer : nullptr);
    available_system = std::make_unique<AvailableSystem>();

    // A previous game's opening may still be waiting in mid-deal and would go on moving cards.
    // Stopping it also skips its own clean-up, so its blocker is removed here, or the invisible
    // node would keep taking the touches. The new routines must start after this call, or they
    // would be stopped too.
    StopAllRoutines();
    RemoveBlockers();
    StartRoutine(LayoutSizeRunning());
    UpdateRightHand();
    StartRoutine(OpeningRunning());
}

// Gives the distance from the first column's origin to the button's top edge, less 130: an edge
// 1400 units away gives 1270. The result is 0 when there is no booster button or no column.
float SolitaireBoard::ColumnSafety() const {
    engine::Node* booster = node()->Find("layout_buttons/booster_magic");
    if (!booster || normal_stacks.empty()) return 0;
    // The button's top edge, measured in the column's units whatever the bar's own scale.
    engine::Vec3 top = booster->TransformPoint({0, 0.5f * booster->RectSize().y, 0});
    engine::Vec3 p = normal_stacks[0]->node()->InverseTransformPoint(top);
    return std::abs(p.y) - 130;
}

// The caller may destroy the returned node early; blockers_ keeps a handle to it, so
// RemoveBlockers can still clear it if the caller never gets that far. Without a play scene the
// blocker goes under the board itself.
engine::Node* SolitaireBoard::AddBlocker() {
    // Above everything the play screen draws, so no touch reaches the table underneath.
    engine::Node* parent = play_scene ? play_scene->Find("main_canvas/root") : nullptr;
    if (!parent) parent = play_scene ? play_scene.get() : node();
    engine::Node* blocker = parent->CreateChild("input_blocker");
    blocker->StretchToParent();
    auto* image = blocker->AddComponent<engine::Image>();
    image->color = engine::Color::Clear();
    blockers_.emplace_back(blocker);
    return blocker;
}

void SolitaireBoard::RemoveBlockers() {
    for (auto& b : blockers_)
        if (b) engine::Destroy(b.get());
    blockers_.clear();
}

// A fresh record is dealt behind a blocker, so no card can be touched in flight. A restored one
// (reverse_clone_data set) skips the deal and shows its cards where the piles put them. Both paths
// then meet: the all-open check runs, aids opens, and start_play_event fires half a second later
// with the flag that tells listeners which path was taken.
engine::Routine SolitaireBoard::OpeningRunning() {
    if (!solitaire_start.reverse_clone_data) {
        engine::Handle<engine::Node> blocker(AddBlocker());
        co_await DealRunning();
        solitaire_start_playing = true;
        if (blocker) engine::Destroy(blocker.get());
    } else {
        for (auto* poker : node()->GetComponentsInChildren<NormalPoker>(true))
            if (!poker->IsDestroying() && !poker->node()->IsDestroying()) poker->StartAlpha(1);
        co_await engine::Wait(0.1);
        solitaire_start_playing = true;
    }
    LevelCompletedByAllPokerOpen();
    aids->OpenBoard();
    co_await engine::Wait(0.5);
    start_play_event.Invoke(solitaire_start.reverse_clone_data);
    RemoveBlockers();
}

engine::Routine SolitaireBoard::DealRunning() {
    // Handles, because the routine waits many times and a card may be destroyed meanwhile; the
    // loops below skip the empty ones.
    std::vector<engine::Handle<NormalPoker>> order;
    size_t rows = 0;
    for (auto* s : normal_stacks) rows = std::max(rows, s->current_pokers.size());
    // Deals row by row as by hand: with columns of 1 to 7 cards the first pass takes 7 cards, the
    // next 6 and so on, 28 in all. A shorter column drops out once its cards are used up. The
    // stock's cards follow in the list.
    for (size_t j = 0; j < rows; ++j)
        for (auto* s : normal_stacks)
            if (j < s->current_pokers.size()) order.emplace_back(s->current_pokers[j]);
    for (auto* p : next_hide_stack->current_pokers) order.emplace_back(p);
    // The stock's position is read after the frame's layout has run; earlier it could still be the
    // place from before the blocks were arranged.
    co_await engine::EndOfFrame();
    engine::Vec3 stock = next_hide_stack->node()->position();
    for (auto& p : order)
        if (p) {
            p->node()->SetPosition(stock);
            p->StartAlpha(1);
        }
    co_await engine::Wait(0.01);
    TableSound::PlaySound("send_card");
    int layer = GetLayer() + 300;
    // The limit of 28 is 1 + 2 + ... + 7, the cards of a full set of columns, so the stock's cards
    // stay where they were just put. Starts are 0.018 seconds apart, about half a second for all,
    // and each card gets a higher layer than the one before, so later cards pass above earlier
    // ones.
    for (size_t i = 0; i < order.size() && i < 28; ++i) {
        if (!order[i]) continue;
        order[i]->RaiseLayer(0.25f, ++layer);
        engine::Tween::LocalMove(order[i]->node(), order[i]->start_local_position, 0.25);
        co_await engine::Wait(0.018);
    }
    // Equals the flight time, so the last card has landed before the exposed card of each column,
    // the last in its list, turns over.
    co_await engine::Wait(0.25);
    for (auto* s : normal_stacks) {
        if (s->current_pokers.empty()) continue;
        s->current_pokers.back()->OpenPokerFront();
        co_await engine::Wait(0.025);
    }
}

engine::Routine SolitaireBoard::LayoutSizeRunning() {
    // The column area's width is read once this frame's layout is done. The row then takes that
    // width, so the blocks anchored to its ends line up with the outer columns. A landscape window
    // leaves the row as it is.
    co_await engine::EndOfFrame();
    engine::Node* row = node()->Find("collect_next_layouts");
    engine::Node* area = node()->Find("normal_pokers");
    if (!row || !area) co_return;
    const engine::Screen& screen = engine::Screen::main();
    if (TableLayout::Landscape(screen.width, screen.height)) co_return;
    row->SetSizeDelta({area->RectSize().x, row->sizeDelta().y});
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
}

void SolitaireBoard::PlayerStart() {
    // StartPlay runs once per game. SaveBoard stores the flag with the board, so a restored game
    // that was already started does not report a second time.
    if (solitaire_start.player_start) return;
    solitaire_start.player_start = true;
    TableRecord::StartPlay(solitaire_start);
}

// A snapshot in plain numbers that leaves the table untouched. Only column cards carry a sign: a
// face-down 7 is stored as -7, while stock, waste and foundation cards stay positive. Time, moves,
// score and history are not filled in here; SaveBoard adds them.
SolitaireStart SolitaireBoard::Layout() const {
    SolitaireStart s;
    s.three_hand_mode_setting = solitaire_start.three_hand_mode_setting;
    for (auto* p : next_open_stack->current_pokers) s.next_open_pokers.push_back(p->poker_number);
    for (auto* p : next_hide_stack->current_pokers) s.next_hide_pokers.push_back(p->poker_number);
    for (auto* c : collect_stacks) {
        std::vector<int> pile;
        for (auto* p : c->current_pokers) pile.push_back(p->poker_number);
        s.collect_pokers.push_back(std::move(pile));
    }
    for (auto* c : normal_stacks) {
        std::vector<int> pile;
        for (auto* p : c->current_pokers) pile.push_back(p->poker_opening ? p->poker_number : -p->poker_number);
        s.normal_pokers.push_back(std::move(pile));
    }
    return s;
}

void SolitaireBoard::SaveBoard() {
    if (!solitaire_start_playing || !solitaire_playing) return;
    SolitaireStart s = Layout();
    // Marks the text as a board in progress, so the next StartBoard shows it in place instead of
    // dealing it.
    s.reverse_clone_data = true;
    s.string_start = solitaire_start.string_start;
    s.daily_challenges = solitaire_start.daily_challenges;
    s.daily_challenge_date = solitaire_start.daily_challenge_date;
    s.player_start = solitaire_start.player_start;
    s.string_buffer = step_buffer_system->ToBufferString(this);
    s.play_time = timing_system->PlaySecond();
    s.play_moves = moves_system->PlayMoves();
    s.play_scores = score_system->TotalScore();
    // A board that lost or doubled a card is never saved: the last good save stays.
    if (std::string problem = s.DeckProblem(); !problem.empty()) {
        engine::Log::Error("the board is not saved, {}", problem);
        return;
    }
    TableRecord::Get().string_play_data = s.ToJsonString();
}

namespace {
constexpr float kNextEdge = 3.5f;  // board units: the stock lines up with the last column below it
}  // namespace

void SolitaireBoard::UpdateRightHand() {
    bool right = TableRecord::Get().right_hand_mode_setting;
    engine::Node* collect = node()->Find("collect_next_layouts/collect_layouts");
    engine::Node* next = node()->Find("collect_next_layouts/next_layouts");
    // Anchor and pivot share one point, so with a zero offset the block sits flush against that
    // end of the row at any row width.
    auto place = [](engine::Node* n, engine::Vec2 at) {
        if (!n) return;
        n->SetAnchors(at, at);
        n->SetPivot(at);
        n->SetAnchoredPosition({0, 0});
    };
    // In right-hand mode the foundations take the left end and the stock and waste the right;
    // left-hand mode swaps them.
    place(collect, right ? engine::Vec2{0, 0.5f} : engine::Vec2{1, 0.5f});
    place(next, right ? engine::Vec2{1, 0.5f} : engine::Vec2{0, 0.5f});
    // Keeps the stock on the outer edge: the waste comes first (left) in right-hand mode and last
    // in left-hand mode. The order is touched only while the waste is a direct child of the block.
    if (next && next_open_stack && next_open_stack->node()->parent() == next) {
        if (right) next_open_stack->node()->SetAsFirstSibling();
        else next_open_stack->node()->SetAsLastSibling();
    }
    // The waste's fan reaches half a card and a step to either side; the pair keeps to the outer edge so
    // the fan clears the foundation row.
    if (auto* row = next ? next->GetComponent<engine::HorizontalLayoutGroup>() : nullptr) {
        row->childAlignment = right ? engine::TextAnchor::MiddleRight : engine::TextAnchor::MiddleLeft;
        row->padding.left = right ? 0.f : kNextEdge;
        row->padding.right = right ? kNextEdge : 0.f;
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(next);
    }
    if (engine::Node* buttons = node()->Find("layout_buttons")) {
        static const char* kRight[] = {"btn_theme", "btn_daily_mission", "btn_pause", "btn_hint", "btn_undo"};
        static const char* kLeft[] = {"btn_undo", "btn_hint", "btn_pause", "btn_daily_mission", "btn_theme"};
        const char** order = right ? kRight : kLeft;
        // The index advances only for buttons that exist, so a missing one leaves no gap. The wand
        // button is in neither list and ends up after the five that are.
        int index = 0;
        for (int i = 0; i < 5; ++i)
            if (engine::Node* b = buttons->Find(order[i])) b->SetSiblingIndex(index++);
    }
    // The window's shape decides where the blocks go; the hand decides which side each takes.
    TableLayout::Apply(*this, engine::Screen::main(), right);
}

std::vector<NormalStack*> SolitaireBoard::GetNormalStacks(const NormalPoker* poker) const {
    return CandidatesOf(normal_stacks, poker);
}

std::vector<CollectStack*> SolitaireBoard::GetCollectStacks(const NormalPoker* poker) const {
    return CandidatesOf(collect_stacks, poker);
}

int SolitaireBoard::GetLayer() const {
    // The order of the canvas the table is drawn in (the play screen's main canvas, below the screen's own
    // node), so that a raised card lands just above the table and never under the screen's background.
    if (auto* canvas = node()->GetComponentInParent<engine::Canvas>()) return canvas->renderOrder() + 1;
    return 1;
}

// The test works on numbers, so its answers are matched back to the card objects of the stock and
// waste. The order of the answer is kept, and a number found in neither pile is left out. The
// first match is enough because a deck holds each number once.
std::vector<NormalPoker*> SolitaireBoard::NextHandPokers() const {
    std::vector<NormalPoker*> out;
    auto all = next_hide_stack->current_pokers;
    all.insert(all.end(), next_open_stack->current_pokers.begin(), next_open_stack->current_pokers.end());
    for (int n : AvailableSystem::NextHandPokers(Layout()))
        for (auto* p : all)
            if (p->poker_number == n) {
                out.push_back(p);
                break;
            }
    return out;
}

// Counts the move and puts a matching entry in the history, so the two must stay together.
void SolitaireBoard::UserStep() {
    moves_system->AppendStep();
    AppendBuffer(std::make_unique<UserStepBuffer>());
}

// Takes ownership of the entry; before StartBoard has made a history, the entry is simply dropped.
void SolitaireBoard::AppendBuffer(std::unique_ptr<IStepBuffer> step_buffer) {
    if (step_buffer_system) step_buffer_system->AppendBuffer(std::move(step_buffer));
}

void SolitaireBoard::PlayerUndo() {
    if (!disable_system->Available() || !disable_system->AvailableUndo()) return;
    // Comes before the undo itself, since AvailableUndo is what the next tap is checked against.
    disable_system->DisableUndo(0.25f);
    aids->RestartIdleHint();
    step_buffer_system->Undo(this);
    // The undo may have changed which cards are open, so the all-open check runs again.
    LevelCompletedByAllPokerOpen();
    TableSound::PlaySound("button");
}

void SolitaireBoard::Resurrection() {
    // Set on the shared record, so it lasts beyond this board.
    TableRecord::Get().level_easy = true;
    aids->Resurrection();
}

// Clears the finished state without touching the piles here. With solitaire_playing true again,
// SaveBoard no longer turns back on that flag.
void SolitaireBoard::LevelReplay() {
    solitaire_completed = false;
    win_result_.reset();
    solitaire_playing = true;
    aids->LevelReplay();
    LevelCompletedByAllPokerOpen();
}

}  // namespace cardeloom

namespace cardeloom {

// These two overloads take a fresh snapshot through Layout and pass it on, so the tests run on
// numbers and cannot disturb the live cards.
bool AvailableSystem::StartNextPokerRunning(const SolitaireBoard* solitaire_board) const {
    return StartNextPokerRunning(solitaire_board->Layout());
}

bool AvailableSystem::StartRound(const SolitaireBoard* solitaire_board) const {
    return StartRound(solitaire_board->Layout());
}

}  // namespace cardeloom
