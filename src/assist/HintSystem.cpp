// The hint sequence: the search shared with the idle hint and the robot, the ghost-card animation, the
// labels, and stopping at the first touch.
#include "assist/HintSystem.h"

#include "assist/AssistAssets.h"
#include "assist/AssistBoard.h"
#include "assist/AutoHintSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UITweens.h"
#include "framework/Text.h"
#include "table/NextHideStack.h"
#include "table/NextOpenStack.h"
#include "table/SolitaireBoard.h"
#include "table/TableAssets.h"

namespace cardeloom {

namespace {

// Finds the first node of that name anywhere below root.
engine::Node* FindBelow(engine::Node* root, const std::string& name) {
    // The search goes depth first: a child's whole subtree is searched before its next sibling, so
    // a deep match under the first child wins over a direct child further on. The root itself is
    // not tested, and null means no match.
    for (auto* child : root->children()) {
        if (child->name() == name) return child;
        if (auto* found = FindBelow(child, name)) return found;
    }
    return nullptr;
}

// The ghosts are drawn above every card of the table.
void DrawAboveTable(engine::Node* node, const SolitaireBoard* board) {
    auto* canvas = node->AddComponent<engine::Canvas>();
    // The ghosts keep their own drawing order through this flag. A board on layer 10 gives them
    // 210, well above the wand of ResurrectionSystem, which uses the layer plus 30.
    canvas->overrideSorting = true;
    canvas->sortingOrder = board->GetLayer() + 200;
}

}  // namespace

void HintSystem::Awake() { FindParts(); }

// Runs in Awake and again from StartHintBackground, so a part missing at first is picked up later.
// It switches both parts off each time, and the caller must switch them on afterwards.
void HintSystem::FindParts() {
    if (!stop_hint_button) stop_hint_button = FindBelow(node(), "stop_hint_button");
    if (!hint_background) hint_background = FindBelow(node(), "hint_background_ui");
    if (hint_background) hint_background->SetActive(false);
    if (stop_hint_button) {
        stop_hint_button->SetActive(false);
        if (auto* button = stop_hint_button->GetComponent<engine::Button>()) {
            // The listener is added on each run of this method, so the old one has to go first or
            // one click would stop the hint several times.
            button->onClick.RemoveAllListeners();
            // The click holds a handle instead of the bare pointer, so a click after this
            // component is gone does nothing.
            engine::Handle<HintSystem> self(this);
            button->onClick.AddListener([self] {
                if (self) self->StopHint();
            });
        }
    }
}

void HintSystem::StartHint(SolitaireBoard* solitaire_board) {
    // The flag is set only inside the routine, after its wait for the end of the frame. Two calls
    // in one frame can therefore both pass here, and the routine tests the flag again.
    if (!solitaire_board || hint_running) return;
    StartRoutine(StartHintRunning(engine::Handle<SolitaireBoard>(solitaire_board)));
}

void HintSystem::StopHint() {
    if (!hint_running) return;
    StopHintBackground();
    // The stopped routine never reaches its own ending, so the background, the flag and the ghosts
    // are put right here. The restart of the idle hint at that ending does not happen either.
    StopAllRoutines();
    hint_running = false;
    DestroyClone();
}

void HintSystem::DestroyClone() {
    // Hidden and renamed at once, so the ghosts vanish in this frame and a new hint never finds them.
    while (engine::Node* clone = node()->Find(string_hint_game_object)) {
        // The new name also ends the loop: Find would otherwise keep returning the same node for
        // as long as it stays in the tree.
        clone->SetActive(false);
        clone->SetName("hint_clone_object_destroyed");
        engine::Destroy(clone);
    }
}

// A null board counts as having no moves.
int HintSystem::HintNumbers(const SolitaireBoard* solitaire_board) const {
    return solitaire_board ? HintRules::HintNumbers(AssistBoard::ViewOf(*solitaire_board)) : 0;
}

void HintSystem::StartHintBackground() {
    // Must come before the two SetActive calls, since FindParts hides both parts.
    FindParts();
    if (hint_background) hint_background->SetActive(true);
    if (stop_hint_button) stop_hint_button->SetActive(true);
}

void HintSystem::StopHintBackground() {
    if (hint_background) hint_background->SetActive(false);
    if (stop_hint_button) stop_hint_button->SetActive(false);
}

// The label is decoration: when the background, its child or the component is missing, the hint
// runs on without text.
void HintSystem::SetLabel(const std::string& text) {
    if (!hint_background) return;
    engine::Node* label_node = hint_background->Find("label");
    if (auto* label = label_node ? label_node->GetComponent<engine::Label>() : nullptr) label->text = text;
}

void HintSystem::UpdateMoveLabel(int current, int total) {
    SetLabel(Corvinel::Localization::Text("string_move_hint", {std::to_string(current), std::to_string(total)}));
}

void HintSystem::UpdateDrawLabel() { SetLabel(Corvinel::Localization::Text("string_draw_hint")); }

void HintSystem::DestroyRaycast(engine::Node* node) { AssistAssets::DestroyRaycast(node); }

engine::Routine HintSystem::StartHintRunning(engine::Handle<SolitaireBoard> board) {
    co_await engine::EndOfFrame();
    // The second of two routines started in the same frame leaves here, because the first has set
    // the flag by then. The board may also have gone during the wait.
    if (hint_running || !board) co_return;
    // The idle hint rests while the full sequence runs and is started again at the end of this
    // routine.
    if (board->auto_hint_system) board->auto_hint_system->StopAutoHint();
    int total = HintNumbers(board.get());
    int current = 0;
    hint_running = true;
    StartHintBackground();
    if (total > 0) {
        // The board cannot change while hints run: any touch stops them, so the list stays true.
        for (const BoardMove& move : AssistBoard::FindMoves(*board)) {
            // Counted up before it is shown, so with three moves the label reads 1, 2 and 3 of 3.
            UpdateMoveLabel(++current, total);
            std::vector<engine::Handle<NormalPoker>> cards(move.drag_pokers.begin(), move.drag_pokers.end());
            co_await HintPoker(board, cards, engine::Handle<DefaultStack>(move.default_stack));
            // Each hint takes over a second, so the board can disappear meanwhile; the loop must
            // not go on with its moves then.
            if (!board) co_return;
        }
    } else if (!board->next_hide_stack->current_pokers.empty()) {
        // No useful move is left but the stock has cards: the ghost of its top card, the last in
        // the list, slides to the waste.
        UpdateDrawLabel();
        std::vector<engine::Handle<NormalPoker>> top{
            engine::Handle<NormalPoker>(board->next_hide_stack->current_pokers.back())};
        co_await HintPoker(board, top, engine::Handle<DefaultStack>(board->next_open_stack));
    } else if (!board->next_open_stack->current_pokers.empty()) {
        // With an empty stock there is no card to copy, so a glow blinks at the stock's place
        // while the waste still holds cards.
        UpdateDrawLabel();
        co_await BlinkStockRunning(board);
    } else {
        // Reached only with no move, an empty stock and an empty waste.
        board->LevelFaild();
    }
    if (!board) co_return;
    // Cleared before the idle hint starts again, so that hint does not begin while this one still
    // counts as running.
    hint_running = false;
    StopHintBackground();
    if (board->auto_hint_system) board->auto_hint_system->StartHint(board.get());
}

engine::Routine HintSystem::HintPoker(engine::Handle<SolitaireBoard> board,
                                      std::vector<engine::Handle<NormalPoker>> drag_pokers,
                                      engine::Handle<DefaultStack> default_stack) {
    // One pass takes 0.15 + 0.6 + 0.2 + 0.15 = 1.1 seconds after this wait: rest, slide, fade and
    // a pause before the next move.
    co_await engine::EndOfFrame();
    if (!board || !default_stack || drag_pokers.empty() || !drag_pokers.front()) co_return;
    engine::Node* clone = board->node()->CreateChild(string_hint_game_object);
    // The parent stands where the first dragged card is and the ghosts keep their distance from
    // it, so moving the parent alone moves the run. With cards at heights 300 and 260, the second
    // stays 40 below the first.
    clone->SetPosition(drag_pokers.front()->node()->position());
    // One group holds the alpha of all ghosts, so a single fade covers cards and glows together.
    clone->AddComponent<engine::CanvasGroup>();
    DrawAboveTable(clone, board.get());
    for (auto& poker : drag_pokers) {
        if (!poker) continue;
        engine::Vec3 at = poker->node()->position();
        // Each glow is created before its card, and the card then becomes the last sibling, which
        // places it over its own glow.
        engine::Node* glow = AssistAssets::Create(AssistAssets::kHintGlow, clone);
        glow->SetPosition(at);
        engine::Node* copy = TableAssets::CreatePoker(clone);
        copy->SetName("hint_poker");
        auto* ghost = copy->GetComponent<NormalPoker>();
        ghost->StartPoker(poker->poker_number);
        ghost->StartAlpha(1);
        // The ghost shows the same side as the real card, so a face-down stock card is not given
        // away.
        if (poker->poker_opening) ghost->VisablePokerFront();
        else ghost->VisablePokerBackground();
        copy->SetPosition(at);
        copy->SetLocalScale(poker->node()->localScale());
        copy->SetAsLastSibling();
    }
    // Called after the loop, when every glow and card already hangs below the parent.
    DestroyRaycast(clone);
    engine::Handle<engine::Node> object(clone);
    co_await engine::Wait(0.15);
    // StopHint or a closing table can remove the ghosts during a wait, so the handle is tested
    // again after the waits before it is used.
    if (!object || !default_stack) co_return;
    engine::Tween::LocalMove(object.get(), default_stack->HintPosition(object.get()), 0.6);
    co_await engine::Wait(0.6);
    if (!object) co_return;
    engine::Fade(object->GetComponent<engine::CanvasGroup>(), 0.2f, 0.2);
    co_await engine::Wait(0.2);
    // The fade stops at 0.2, not at zero, so the ghosts disappear only through this call.
    DestroyClone();
    co_await engine::Wait(0.15);
}

engine::Routine HintSystem::BlinkStockRunning(engine::Handle<SolitaireBoard> board) {
    // Needs a live board on entry; after that only the glow's own handle is used.
    engine::Node* clone = board->node()->CreateChild(string_hint_game_object);
    clone->SetPosition(board->next_hide_stack->node()->position());
    auto* group = clone->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.2f;
    DrawAboveTable(clone, board.get());
    engine::Node* glow = AssistAssets::Create(AssistAssets::kHintGlow, clone);
    glow->SetLocalPosition({0, 0, 0});
    DestroyRaycast(clone);
    engine::Handle<engine::Node> object(clone);
    // Each round brightens for half a second and dims for half a second, so three rounds last 3
    // seconds and end at the starting alpha of 0.2.
    for (int i = 0; i < 3; ++i) {
        if (!object) co_return;
        engine::Fade(object->GetComponent<engine::CanvasGroup>(), 1.0f, 0.5);
        co_await engine::Wait(0.5);
        if (!object) co_return;
        engine::Fade(object->GetComponent<engine::CanvasGroup>(), 0.2f, 0.5);
        co_await engine::Wait(0.5);
    }
    DestroyClone();
}

}  // namespace cardeloom
