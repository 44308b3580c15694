// The idle timer, the choice of the one move to mark, and the arrow and overlay animation.
#include "assist/AutoHintSystem.h"

#include "assist/AssistAssets.h"
#include "assist/AssistBoard.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UITweens.h"
#include "framework/ScenesManager/BaseScene.h"
#include "table/NextHideStack.h"
#include "table/NextOpenStack.h"
#include "table/SolitaireBoard.h"
#include "table/TableRecord.h"

namespace cardeloom {

// play_scene_set_ records that a screen was given at all, because the handle alone could not tell
// a screen that has since gone from one that never was.
void AutoHintSystem::StartSystem(engine::Node* scene) {
    play_scene = scene;
    play_scene_set_ = scene != nullptr;
    if (!skip_background) skip_background = node()->Find("skip_background");
}

bool AutoHintSystem::PlaySceneAvailable() const {
    // Without a screen the board stands alone (tests, tools); a screen under a dialog is not available.
    if (!play_scene_set_) return true;
    // A screen that was given but is gone or inactive blocks the hint, unlike the case of no
    // screen above.
    if (!play_scene || !play_scene->activeInHierarchy()) return false;
    auto* scene = play_scene->GetComponent<Corvinel::ScenesManager::BaseScene>();
    return !scene || scene->Available();
}

// Stopping first leaves at most one timer routine, so each call begins the count anew; with no
// board or the setting off, the call is only a stop.
void AutoHintSystem::StartHint(SolitaireBoard* solitaire_board) {
    StopAutoHint();
    if (!solitaire_board || !TableRecord::Get().auto_hint_setting) return;
    StartRoutine(StartAutoHintRunning(engine::Handle<SolitaireBoard>(solitaire_board)));
}

// A stopped routine never reaches its own clean-up at the end of HintPoker, so the marking is
// removed here.
void AutoHintSystem::StopAutoHint() {
    StopAllRoutines();
    DestroyAutoHint();
}

// The overlays hang on the cards, not on the arrow, so they are removed separately. Calling this
// with nothing marked does nothing.
void AutoHintSystem::DestroyAutoHint() {
    if (hint_game_object) {
        hint_game_object->SetActive(false);
        engine::Destroy(hint_game_object.get());
    }
    hint_game_object.reset();
    for (auto& group : canva_groups)
        if (group) {
            group->node()->SetActive(false);
            engine::Destroy(group->node());
        }
    canva_groups.clear();
}

// One marking lasts about 0.15 + 5 × 1.0 + 0.2 = 5.35 seconds and the pause after it 5, so
// markings start roughly 10.35 seconds apart. timing_running is read only between markings:
// pausing does not cut short one in progress.
engine::Routine AutoHintSystem::StartAutoHintRunning(engine::Handle<SolitaireBoard> board) {
    co_await engine::Wait(hint_second);
    while (board) {
        if (timing_running && board->Available() && PlaySceneAvailable()) {
            co_await StartHintRunning(board);
            co_await engine::Wait(5.0);
        } else {
            // Under a dialog nothing is marked: sleep until a frame finds the table free again (closing a
            // dialog animates, so frames come), then give the player a second before marking a move. The
            // deadline only guards against a change that no frame follows.
            auto free = [this, board] { return timing_running && board && board->Available() && PlaySceneAvailable(); };
            co_await engine::WaitAtMost(kRecheckSeconds, free);
            // The wait also ends at its deadline, so the condition is tested again; after the
            // extra second the loop checks everything once more.
            if (free()) co_await engine::Wait(1.0);
        }
    }
}

// Falls back in order: the first move found, the top card of next_hide_stack, then that pile's own
// node when it is empty but next_open_stack has cards. With none of these nothing is marked, and
// the caller tries again after its pause.
engine::Routine AutoHintSystem::StartHintRunning(engine::Handle<SolitaireBoard> board) {
    co_await engine::EndOfFrame();
    if (!board) co_return;
    std::vector<engine::Handle<engine::Node>> objects;
    auto moves = AssistBoard::FindMoves(*board);
    if (!moves.empty()) {
        for (auto* poker : moves.front().drag_pokers) objects.emplace_back(poker->node());
    } else if (!board->next_hide_stack->current_pokers.empty()) {
        objects.emplace_back(board->next_hide_stack->current_pokers.back()->node());
    } else if (!board->next_open_stack->current_pokers.empty()) {
        objects.emplace_back(board->next_hide_stack->node());
    }
    if (objects.empty()) co_return;
    co_await HintPoker(board, objects);
}

engine::Routine AutoHintSystem::HintPoker(engine::Handle<SolitaireBoard> board,
                                          std::vector<engine::Handle<engine::Node>> objects) {
    co_await engine::EndOfFrame();
    if (!board || objects.empty() || !objects.back()) co_return;
    DestroyAutoHint();
    engine::Node* arrow = AssistAssets::Create(AssistAssets::kHintArrow, board->node());
    hint_game_object = arrow;
    // The cards come bottom first, so back() is the top one of the run.
    arrow->SetPosition(objects.back()->position());
    // A sibling index means something only under the same parent, hence the parent test.
    if (skip_background && skip_background->parent() == board->node())
        arrow->SetSiblingIndex(skip_background->GetSiblingIndex());
    // With the arrow built in code the tip lies 66 - 51 = 15 below its node, so 125 below the
    // card's position; half the overlay's height of 229 is 114.5.
    engine::Vec3 base = arrow->localPosition() - engine::Vec3{0, 110, 0};
    arrow->SetLocalPosition(base);
    co_await engine::Wait(0.15);
    for (auto& object : objects) {
        // A card may have gone during the wait.
        if (!object) continue;
        engine::Node* overlay = AssistAssets::Create(AssistAssets::kPokerFront, object.get());
        overlay->SetLocalPosition({0, 0, 0});
        canva_groups.emplace_back(overlay->GetComponent<engine::CanvasGroup>());
    }
    // Each wait equals the tween length, so one half ends as the next begins; targets are taken
    // from base, so the arrow does not drift over the five rounds.
    for (int i = 0; i < 5; ++i) {
        for (auto& group : canva_groups) engine::Fade(group.get(), 0.3f, 0.5);
        if (hint_game_object) engine::Tween::LocalMove(hint_game_object.get(), base - engine::Vec3{0, 50, 0}, 0.5);
        co_await engine::Wait(0.5);
        for (auto& group : canva_groups) engine::Fade(group.get(), 0.0f, 0.5);
        if (hint_game_object) engine::Tween::LocalMove(hint_game_object.get(), base, 0.5);
        co_await engine::Wait(0.5);
    }
    if (hint_game_object) engine::Fade(hint_game_object->GetComponent<engine::CanvasGroup>(), 0.2f, 0.2);
    co_await engine::Wait(0.2);
    DestroyAutoHint();
}

}  // namespace cardeloom
