// How a game ends: the finish panel, finishing by collecting, the victory sequence and its single result,
// the lost result, and the developer's forced win.
#include "engine/core/Saturating.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "table/CardLook.h"
#include "table/CollectStack.h"
#include "table/DisableSystem.h"
#include "table/MovesSystem.h"
#include "table/NextHideStack.h"
#include "table/NextOpenStack.h"
#include "table/NormalStack.h"
#include "table/ScoreSystem.h"
#include "table/SolitaireBoard.h"
#include "table/StepBufferSystem.h"
#include "table/TableRecord.h"
#include "table/TableSound.h"
#include "table/TableSystems.h"
#include "table/TimingSystem.h"

namespace cardeloom {

namespace {
// Carries a game from its decisive moment to the one result its listeners get. A win comes from
// finishing a face-up tableau, from 52 collected cards or from the forced win. Each path clears
// solitaire_playing, starts its own routine, slides the buttons away, runs the victory and ends in
// SkipClick, which raises game_call_event. RecordWin fixes the result on the way, and win_result_
// keeps it for the later steps. A loss takes none of these steps and raises game_call_event
// directly.
constexpr const char* kRunningCompleted = "running_completed";
constexpr int kPanelLayer = 32000;  // under the foundations' bursts, over any card
}  // namespace

void SolitaireBoard::ShowPanel() {
    if (!skip_background) return;
    engine::Node* panel = skip_background.get();
    // A hide still running would shrink the panel against this pop and switch it off when it
    // completes.
    engine::TweenManager::Get().Kill(panel);
    // Above every card, a raised one too: the last card turned may still be flying under the button.
    auto* canvas = panel->GetComponent<engine::Canvas>();
    if (!canvas) canvas = panel->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kPanelLayer;
    panel->SetActive(true);
    panel->SetLocalScale({0.8f, 0.8f, 1});
    auto seq = engine::Sequence::Create();
    seq->Append(engine::Tween::Scale(panel, 1.1f, 0.25));
    seq->Append(engine::Tween::Scale(panel, 1.0f, 0.15));
    // The sequence belongs to the panel, so Kill(panel) here and in HidePanel can find it.
    seq->SetTarget(panel);
}

void SolitaireBoard::HidePanel() {
    if (!skip_background) return;
    engine::Node* panel = skip_background.get();
    engine::TweenManager::Get().Kill(panel);
    // A handle, not the raw pointer, goes into the callback, because the panel may be destroyed
    // during the 0.4 seconds.
    engine::Handle<engine::Node> h(panel);
    engine::Tween::Scale(panel, 0.f, 0.4)->OnComplete([h] {
        if (h) h->SetActive(false);
    });
}

// Judges the columns afresh on each call; empty columns count as open, and stock and waste are not
// looked at. Outside fast mode visable_level_completed remembers what is shown, so the panel pops
// or hides only on a change, for example when an undo turns a card face down again.
void SolitaireBoard::LevelCompletedByAllPokerOpen() {
    if (!solitaire_playing) return;
    bool all_open = true;
    for (auto* s : normal_stacks)
        for (auto* p : s->current_pokers) all_open = all_open && p->poker_opening;
    if (all_open) {
        if (TableRecord::Get().fast_mode_setting) {
            LevelCompleted();
        } else if (!visable_level_completed) {
            visable_level_completed = true;
            ShowPanel();
        }
    } else if (visable_level_completed) {
        visable_level_completed = false;
        HidePanel();
    }
}

void SolitaireBoard::LevelCompleted() {
    if (!solitaire_playing) return;  // a second press of the panel's button finishes nothing more
    if (visable_level_completed) {
        visable_level_completed = false;
        HidePanel();
    }
    timing_system->ResumeTiming();
    // Until the last card lands the saved board is this one, every card face up: a quit while the cards
    // fly home brings it back, and the player finishes again.
    SaveBoard();
    aids->StopIdleHint();
    step_buffer_system->Clear();
    // From here the guards on solitaire_playing turn away LevelCompletedByAllPokerCollect, so
    // cards landing during the finish cannot start a second victory.
    solitaire_playing = false;
    disable_system->Disable(std::string(kRunningCompleted));
    StartRoutine(LevelCompletedRunning());
}

engine::Routine SolitaireBoard::LevelCompletedRunning() {
    if (auto* group = node()->GetComponent<engine::CanvasGroup>()) group->interactable = false;
    // The win is recorded only after this returns, since RecordWin clears the saved board and
    // reads the final score and moves.
    co_await aids->CollectAll();
    RecordWin(false);
    co_await SlideButtonsRunning();
    // Only the foundations keep their lists, because VictoryRunning takes its cards from them.
    next_open_stack->current_pokers.clear();
    next_hide_stack->current_pokers.clear();
    for (auto* s : normal_stacks) s->current_pokers.clear();
    co_await VictoryRunning(false);
}

void SolitaireBoard::LevelCompletedByAllPokerCollect() {
    if (!solitaire_playing) return;
    size_t collected = 0;
    for (auto* c : collect_stacks) collected += c->current_pokers.size();
    // Four full suits of 13 make 52; at 51 the game simply goes on.
    if (collected != 52) return;
    solitaire_playing = false;
    step_buffer_system->Clear();
    // Cleared at once, because RecordWin waits for the end of the frame and a finished board must
    // not be restored meanwhile.
    TableRecord::Get().string_play_data.clear();
    if (visable_level_completed) {
        visable_level_completed = false;
        HidePanel();
    }
    if (skip_background) skip_background->SetActive(false);
    StartRoutine(CollectCompletedRunning());
}

engine::Routine SolitaireBoard::CollectCompletedRunning() {
    // The move that landed the last card adds its score after the landing, within this frame.
    co_await engine::EndOfFrame();
    RecordWin(false);
    co_await SlideButtonsRunning();
    co_await VictoryRunning(false);
}

// The slide takes 0.25 seconds and the wait, started together with it, 0.5, so the caller resumes
// about a quarter second after the buttons are gone. A missing row is skipped.
engine::Routine SolitaireBoard::SlideButtonsRunning() {
    for (const char* name : {"layout_buttons_background", "layout_buttons"})
        if (engine::Node* n = node()->Find(name)) engine::Tween::AnchorPosY(n, -500, 0.25);
    co_await engine::Wait(0.5);
}

void SolitaireBoard::RecordWin(bool level_debug) {
    // The first call wins: seconds, moves and score stay as they were then, and game_win_event is
    // raised once, though SkipClick calls here again.
    if (win_result_) return;
    TableRecord::Get().string_play_data.clear();
    SolitaireResult result;
    result.level_completed = true;
    result.play_second = timing_system->PlaySecond();
    result.three_hand_mode_setting = solitaire_start.three_hand_mode_setting;
    result.daily_challenges = solitaire_start.daily_challenges;
    result.play_moves = moves_system->PlayMoves();
    // The sum stops at the int limit instead of wrapping, so a total already at the maximum stays
    // there, and a negative sum becomes 0.
    result.play_score =
        std::max(0, engine::SaturatingAdd(score_system->TotalScore(), ScoreSystem::TimeBonus(result.play_second)));
    result.level_debug = level_debug;
    // Stored before the event, so a listener that leads back here returns at the guard.
    win_result_ = result;
    game_win_event.Invoke(result);
}

engine::Routine SolitaireBoard::VictoryRunning(bool level_debug) {
    if (auto* group = node()->GetComponent<engine::CanvasGroup>()) group->interactable = false;
    TableSound::PlaySound("level_complete");
    // The bonus the recorded result already holds, now shown on the table.
    score_system->AppendScore(
        ScoreSystem::TimeBonus(win_result_ ? win_result_->play_second : timing_system->PlaySecond()));
    co_await engine::Wait(0.7);
    timing_system->PauseTiming();
    TableSound::PlaySound("victory_animation");
    co_await engine::EndOfFrame();
    // Handles are kept because SkipClick destroys these cards later and must pass over those
    // already gone.
    running_pokers_.clear();
    for (auto* c : collect_stacks)
        for (auto* p : c->current_pokers) running_pokers_.emplace_back(p);
    // Runs beside the animation. Whichever comes first, the animation's end or a press, calls
    // SkipClick, and solitaire_completed lets only one through.
    StartRoutine(SkipRunning(level_debug));
    co_await CardLook::Get().VictoryAnimation(engine::Handle<SolitaireBoard>(this), running_pokers_);
    SkipClick(level_debug);
}

engine::Routine SolitaireBoard::SkipRunning(bool level_debug) {
    // The wait is tied to the life of the background node, which the next line uses without a
    // check.
    co_await engine::WhileAlive(engine::Wait(1.0), skip_animation_background);
    skip_animation_background->SetActive(true);
    if (auto* button = skip_animation_background->GetComponent<engine::Button>()) {
        // Leaves the button with this one listener, so listeners from an earlier game do not pile
        // up.
        button->onClick.RemoveAllListeners();
        engine::Handle<SolitaireBoard> self(this);
        button->onClick.AddListener([self, level_debug] {
            if (self) self->SkipClick(level_debug);
        });
    }
}

void SolitaireBoard::SkipClick(bool level_debug) {
    if (solitaire_completed) return;
    TableSound::StopSound("victory_animation");
    // Ends the victory and skip routines before the cards they work on are destroyed below.
    StopAllRoutines();
    solitaire_completed = true;
    // Does nothing when the win is already recorded; otherwise it fills win_result_, so the
    // dereference below always has a value.
    RecordWin(level_debug);
    game_call_event.Invoke(*win_result_);
    for (auto& p : running_pokers_)
        if (p) engine::Destroy(p->node());
    // The piles hold plain pointers to the cards just destroyed, so their lists must be emptied
    // too.
    for (auto* c : collect_stacks) c->current_pokers.clear();
    running_pokers_.clear();
}

// Pauses the game rather than ending it: solitaire_playing, the history and the piles stay as they
// are. The result carries only defaults, with zero score, moves and seconds.
void SolitaireBoard::LevelFaild() {
    if (!solitaire_playing) return;
    aids->PauseIdleHint();
    timing_system->PauseTiming();
    SolitaireResult lost;
    lost.level_completed = false;
    game_call_event.Invoke(lost);
}

void SolitaireBoard::DebugLevelCompleted() {
    PlayerStart();
    solitaire_playing = false;
    RecordWin(true);
    step_buffer_system->Clear();
    disable_system->Disable(std::string(kRunningCompleted));
    aids->StopIdleHint();
    StartRoutine(DebugCompletedRunning());
}

engine::Routine SolitaireBoard::DebugCompletedRunning() {
    engine::Handle<engine::Node> blocker(AddBlocker());
    std::vector<NormalPoker*> all;
    for (auto* s : normal_stacks) all.insert(all.end(), s->current_pokers.begin(), s->current_pokers.end());
    for (DefaultStack* s : {static_cast<DefaultStack*>(next_open_stack), static_cast<DefaultStack*>(next_hide_stack)})
        all.insert(all.end(), s->current_pokers.begin(), s->current_pokers.end());
    for (auto* c : collect_stacks) all.insert(all.end(), c->current_pokers.begin(), c->current_pokers.end());
    // Every list is emptied before the refill, so no card ends up in two piles.
    for (auto* s : normal_stacks) s->current_pokers.clear();
    next_open_stack->current_pokers.clear();
    next_hide_stack->current_pokers.clear();
    for (auto* c : collect_stacks) c->current_pokers.clear();
    // Ascending numbers put each suit's ace at the bottom and its king on top.
    std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->poker_number < b->poker_number; });
    for (auto* p : all) {
        // Cards 1 to 13 go to foundation 0; card 27 gives 26 / 13 = 2.
        size_t k = size_t((p->poker_number - 1) / 13);
        if (k >= collect_stacks.size()) continue;
        p->VisablePokerFront();
        p->node()->SetParent(collect_stacks[k]->node(), true);
        p->node()->SetLocalPosition({0, 0, 0});
        collect_stacks[k]->current_pokers.push_back(p);
    }
    co_await SlideButtonsRunning();
    if (blocker) engine::Destroy(blocker.get());
    co_await VictoryRunning(true);
}

}  // namespace cardeloom
