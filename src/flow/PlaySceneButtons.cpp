// The play screen's buttons: their guards and actions, the undo button's state, red dots, and the two timed
// reward buttons (rewarded video for coins, prize wheel).
#include <fmt/format.h>

#include "assist/AutoHintSystem.h"
#include "assist/HintSystem.h"
#include "data/GameData.h"
#include "data/StatisticsHelper.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UITweens.h"
#include "flow/PlayScene.h"
#include "flow/PlayStartScene.h"
#include "flow/SettingScene.h"
#include "framework/AudioHelper.h"
#include "framework/BindClick.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "rewards/BoosterHelper.h"
#include "rewards/MyEffectHelper.h"
#include "rewards/RewardSteps.h"
#include "rewards/StoreHelper.h"
#include "services/GoogleAdHelper.h"
#include "table/DisableSystem.h"
#include "table/SolitaireBoard.h"
#include "table/StepBufferSystem.h"
#include "table/TimingSystem.h"
#include "themes/ThemeHelper.h"

namespace cardeloom {

using Corvinel::Helpers::MyAudioHelper;
using Corvinel::ScenesManager::MySceneManager;
using Corvinel::ScenesManager::SceneEffects;

namespace {
// These ids are the only hold on the endless pulses. Each button's routine kills its id before
// starting a new pulse, so repeated rounds do not pile up sequences on one node.
constexpr const char* kVideoPulse = "play_watch_video_button";
constexpr const char* kWheelPulse = "play_wheel_button";

// Accepts a null board, so click handlers can pass on a board handle that has gone empty.
void PauseClock(SolitaireBoard* board) {
    if (board && board->timing_system) board->timing_system->PauseTiming();
}

// Three beats up to 1.25 and back, then five seconds of rest, repeated without end.
void Pulse(engine::Node* n, const char* id) {
    // One round lasts 6.5 seconds: six tweens of 0.25 make 1.5, and the rest adds 5.
    auto seq = engine::Sequence::Create();
    for (int i = 0; i < 3; ++i) {
        seq->Append(engine::Tween::Scale(n, 1.25f, 0.25));
        seq->Append(engine::Tween::Scale(n, 1.0f, 0.25));
    }
    seq->AppendInterval(5);
    seq->SetLoops(-1);
    seq->SetId(id);
}

// Adds the group on first use, so a prefab without one can still be faded. The result is null only
// for a null node.
engine::CanvasGroup* Group(engine::Node* n) { return n ? n->GetOrAddComponent<engine::CanvasGroup>() : nullptr; }
}  // namespace

// Minutes are not carried into hours: 180 gives "03:00", 299 gives "04:59" and 3600 gives "60:00".
std::string PlayScene::ToTimeString(int seconds) { return fmt::format("{:02d}:{:02d}", seconds / 60, seconds % 60); }

void PlayScene::AddRedDot(engine::Node* node, engine::Vec2 position, float scale) {
    MyEffectHelper::CreateRedDot(node, position, scale);
}

void PlayScene::RemoveRedDot(engine::Node* node) { MyEffectHelper::DestoryRedDot(node); }

bool PlayScene::HasRedDot(const engine::Node* node) { return MyEffectHelper::HasRedDot(node); }

// Only "btn_pause" is known here and other names are ignored. Before WireButtons has found the
// button the handle is empty and the call does nothing.
void PlayScene::DisableButton(const std::string& btn) {
    if (btn == "btn_pause" && btn_pause) btn_pause->interactable = false;
}

void PlayScene::EnableButton(const std::string& btn) {
    if (btn == "btn_pause" && btn_pause) btn_pause->interactable = true;
}

void PlayScene::UpdateUndoButton() {
    // Any change of the history means the player moved on from the stuck table.
    if (!rewinding_) DropRewindSearch();
    engine::Node* undo = Find("layout_buttons/btn_undo");
    SolitaireBoard* board = Board();
    // The search was dropped above this test on purpose of order: a missing button or board must
    // not keep an outdated answer alive.
    if (!undo || !board) return;
    // Without a step buffer there is nothing to take back, which counts the same as an empty
    // history.
    bool usable = board->step_buffer_system && board->step_buffer_system->HasBuffer();
    if (auto* button = undo->GetComponent<engine::Button>()) button->interactable = usable;
    Group(undo)->alpha = usable ? 1.0f : 0.5f;
}

// Called with the start of the game being played, which can hide the settings and theme buttons.
// Missing optional nodes are passed over, as the table may come from a prefab or be built in code.
void PlayScene::WireButtons(const SolitaireStart& solitaire_start) {
    // The click closures may outlive the screen, so they hold a handle and test it, not a bare
    // this pointer.
    engine::Handle<PlayScene> self(this);
    // Wraps an action so that the gate is asked at the moment of the click, not when the button is
    // wired. The board is fetched then too, so the action works on the current one.
    auto guarded = [self](std::function<void(PlayScene*, SolitaireBoard*)> action) {
        return [self, action] {
            if (!self || !self->AcceptsInput()) return;
            action(self.get(), self->Board());
        };
    };
    if (engine::Node* settings = Find("default_layouts/btn_settings")) {
        settings->SetActive(!solitaire_start.disable_btn_setting);
        Corvinel::BindClick(settings, guarded([](PlayScene* scene, SolitaireBoard* board) {
                                // The clock is stopped before the screen opens, so time spent in
                                // the settings does not count towards the game. The other buttons
                                // that open a screen do the same.
                                PauseClock(board);
                                SettingScene::Open(scene->current_start_);
                            }));
    }
    if (engine::Node* theme = Find("layout_buttons/btn_theme")) {
        theme->SetActive(!solitaire_start.disable_btn_theme);
        if (ThemeHelper::HadRedDot()) AddRedDot(theme, {45, 60}, 0.8f);
        Corvinel::BindClick(theme, guarded([](PlayScene* scene, SolitaireBoard* board) {
                                PauseClock(board);
                                // The theme screen can close after this screen has gone, hence a
                                // second handle. The dot stays if something new is still unseen
                                // when it closes.
                                engine::Handle<PlayScene> s(scene);
                                ThemeHelper::ViewThemeScene([s] {
                                    if (s && !ThemeHelper::HadRedDot())
                                        RemoveRedDot(s->Find("layout_buttons/btn_theme"));
                                });
                            }));
    }
    Corvinel::BindClick(Find("layout_buttons/btn_daily_mission"), guarded([](PlayScene* scene, SolitaireBoard* board) {
                            DailyMissionHelper::NewDailyMission();
                            PauseClock(board);
                            DailyMissionHelper::ViewMission();
                            RemoveRedDot(scene->Find("layout_buttons/btn_daily_mission/icon"));
                            MyEffectHelper::DestoryDailyMission(scene->Find("layout_buttons/btn_daily_mission"));
                        }));
    Corvinel::BindClick(Find("default_layouts/btn_daily_bonus"), guarded([](PlayScene* scene, SolitaireBoard* board) {
                            PauseClock(board);
                            DailyBonusHelper::ViewDailyBonus();
                            RemoveRedDot(scene->Find("default_layouts/btn_daily_bonus"));
                        }));
    Corvinel::BindClick(Find("layout_buttons/booster_magic"), guarded([](PlayScene*, SolitaireBoard* board) {
                            // With a booster in stock one is used up and the board is helped at
                            // once, with the clock running. Only the offer of a free one opens a
                            // screen and therefore pauses the clock.
                            if (BoosterHelper::UseBooster("booster_magic", 1)) {
                                board->Resurrection();
                                return;
                            }
                            PauseClock(board);
                            // The offer may be answered after the board is gone; the help is then
                            // dropped.
                            engine::Handle<SolitaireBoard> b(board);
                            StoreHelper::ShowFreeMagic([b] {
                                if (b) b->Resurrection();
                            });
                        }));
    engine::Node* pause = Find("layout_buttons/btn_pause");
    // Kept for DisableButton and EnableButton, which address this button by name.
    btn_pause = pause ? pause->GetComponent<engine::Button>() : nullptr;
    Corvinel::BindClick(pause, guarded([](PlayScene* scene, SolitaireBoard* board) {
                            PauseClock(board);
                            auto* menu = MySceneManager::GetDefault()->Popup<PlayStartScene>(
                                "play_start_scene", SceneEffects::DownFadeInEffect, {}, {}, 0.8f);
                            if (menu) menu->StartPlay(scene->current_start_);
                        }));
    Corvinel::BindClick(Find("layout_buttons/btn_hint"), guarded([](PlayScene*, SolitaireBoard* board) {
                            // The hint leaves the clock running, and the sound confirms the tap
                            // even when there is no hint system.
                            if (board->hint_system) board->hint_system->StartHint(board);
                            MyAudioHelper::PlaySound("button");
                        }));
    // Not wrapped in the common guard: undo has its own gate, AcceptsUndo, which is asked in place
    // of AcceptsInput.
    Corvinel::BindClick(Find("layout_buttons/btn_undo"), [self] {
        if (!self || !self->AcceptsUndo()) return;
        SolitaireBoard* board = self->Board();
        // Undo is closed for a quarter of a second before the step is taken back, so that hasty
        // taps do not run into one another.
        board->disable_system->DisableUndo(0.25f);
        if (board->auto_hint_system) board->auto_hint_system->StartHint(board);
        if (board->step_buffer_system) board->step_buffer_system->Undo(board);
        board->LevelCompletedByAllPokerOpen();
        MyAudioHelper::PlaySound("button");
    });
}

void PlayScene::StartVideoButton() {
    // The old routine must stop first. Two of them would both count down
    // video_button_remain_seconds, and the cooldown would pass twice as fast.
    StopRoutine(video_routine_);
    video_routine_ = StartRoutine(RunningVideoButton(engine::Handle<SolitaireBoard>(Board())));
}

void PlayScene::StartWheelButton() {
    // Same rule as for the video button: a single routine may count down the wheel's seconds.
    StopRoutine(wheel_routine_);
    wheel_routine_ = StartRoutine(RunningWheelButton(engine::Handle<SolitaireBoard>(Board())));
}

// Goes from hidden, through dimmed with a countdown, to lit and clickable. The remaining seconds
// live in the screen, not in the routine, so a new game started with 120 seconds left goes on from
// 120.
engine::Routine PlayScene::RunningVideoButton(engine::Handle<SolitaireBoard> board) {
    engine::Node* video = Find("layout_buttons/watch_video_button");
    engine::Node* wheel = Find("layout_buttons/wheel_button");
    // Both buttons are hidden before any test, so neither stays visible from the previous game
    // while this one is still waiting.
    if (video) video->SetActive(false);
    if (wheel) wheel->SetActive(false);
    // The reward buttons stay away until three wins are on record.
    if (!video || StatisticsHelper::PlayWinNumber() < 3) co_return;
    // The nodes can be destroyed during the waits below, so they are held by handles and tested
    // after each wait.
    engine::Handle<engine::Node> video_h(video), wheel_h(wheel);
    while (!GoogleAdHelper::Get()->IsVideoAdReady()) co_await engine::Wait(1);
    if (!video_h) co_return;
    // The plain pointers to the label, icon and button belong to the video node, so they may be
    // used only after its handle has been tested.
    engine::Node* label_node = video_h->Find("remain_label");
    auto* label = label_node ? label_node->GetComponent<engine::Label>() : nullptr;
    engine::Node* icon = video_h->Find("reward_booster_coins");
    auto* button = video_h->GetComponent<engine::Button>();
    if (wheel_h) wheel_h->SetActive(false);
    video_h->SetActive(true);
    // Shown at half strength and without input while the cooldown runs, so the player sees when
    // the next video is due.
    if (button) button->interactable = false;
    engine::Fade(Group(video_h.get()), 0.5f, 0.25);
    if (label) label->text = ToTimeString(video_button_remain_seconds);
    video_h->SetLocalScale({1, 1, 1});
    engine::TweenManager::Get().Kill(kVideoPulse);
    if (icon) icon->SetActive(false);
    // With 0 seconds left the loop is skipped and the button lights up in the same pass. After a
    // watched video it counts from "03:00" down.
    while (video_button_remain_seconds > 0) {
        co_await engine::Wait(1);
        --video_button_remain_seconds;
        if (label && video_h) label->text = ToTimeString(video_button_remain_seconds);
    }
    // The wheel may have come up during the countdown. It has precedence, so the video button
    // gives way and waits to be started again.
    if (!video_h || (wheel_h && wheel_h->activeSelf())) co_return;
    if (wheel_h) wheel_h->SetActive(false);
    engine::Fade(Group(video_h.get()), 1.0f, 0.25);
    if (icon) icon->SetActive(true);
    if (label) label->text.clear();
    if (button) button->interactable = true;
    Pulse(video_h.get(), kVideoPulse);
    engine::Handle<PlayScene> self(this);
    Corvinel::BindClick(video_h.get(), [self, board] {
        if (!self || !self->AcceptsInput()) return;
        PauseClock(board.get());
        MySolitaireHelper::ShowRewardVideoWithLoading([self](bool completed) {
            if (!self) return;
            // Only a completed video starts the 180 second cooldown and pays 200 coins. After a
            // broken-off or failed one the counter is still 0, so the button returns as soon as a
            // video is ready.
            if (completed) {
                self->video_button_remain_seconds = kVideoCooldown;
                BoosterHelper::CollectBoostersByStack({{"booster_coins", 200}}, {});
            }
            self->StartVideoButton();
        });
    });
}

// Unlike the video button, the wheel stays hidden for its whole countdown and appears only when it
// can be used. The first countdown of a screen is 5 seconds, later ones 300.
engine::Routine PlayScene::RunningWheelButton(engine::Handle<SolitaireBoard> board) {
    engine::Node* wheel = Find("layout_buttons/wheel_button");
    if (wheel) wheel->SetActive(false);
    if (!wheel || StatisticsHelper::PlayWinNumber() < 3) co_return;
    engine::Handle<engine::Node> wheel_h(wheel);
    // The day is brought up to date before asking for spins; otherwise yesterday's used-up spins
    // could keep the button hidden.
    WheelHelper::NewDaily();
    // No usable table, or no spin left today: the button stays hidden for this game.
    if (!WheelHelper::Available()) co_return;
    while (!GoogleAdHelper::Get()->IsVideoAdReady()) co_await engine::Wait(1);
    engine::TweenManager::Get().Kill(kWheelPulse);
    // Counting begins only once a video is ready, so a slow advertisement comes on top of the
    // cooldown.
    while (wheel_button_remain_seconds > 0) {
        co_await engine::Wait(1);
        --wheel_button_remain_seconds;
    }
    // The day may have turned while waiting, and the spins with it.
    WheelHelper::NewDaily();
    if (!wheel_h || !WheelHelper::Available()) co_return;
    // Only one of the two buttons is to be seen at a time, so the wheel replaces the video button
    // here, even in the middle of its countdown.
    if (engine::Node* video = Find("layout_buttons/watch_video_button")) video->SetActive(false);
    if (engine::Node* badge = wheel_h->Find("badge/number"))
        if (auto* label = badge->GetComponent<engine::Label>()) label->text = std::to_string(WheelHelper::SpinsLeft());
    wheel_h->SetActive(true);
    Pulse(wheel_h.get(), kWheelPulse);
    engine::Handle<PlayScene> self(this);
    Corvinel::BindClick(wheel_h.get(), [self, board, wheel_h] {
        if (!self || !self->AcceptsInput()) return;
        // Hidden as soon as the tap is accepted, so the wheel cannot be opened twice.
        if (wheel_h) wheel_h->SetActive(false);
        PauseClock(board.get());
        // The flag is ignored: the cooldown starts whatever came of the visit.
        WheelHelper::ShowWheel([self](bool) {
            if (!self) return;
            // Set before the restart, because the routine reads the counter. The video button is
            // restarted as well, since the wheel had hidden it and its own routine may have ended.
            self->wheel_button_remain_seconds = kWheelCooldown;
            self->StartWheelButton();
            self->StartVideoButton();
        });
    });
}
}  // namespace cardeloom

namespace cardeloom {

// The month names are fixed here and do not depend on the device's language: 7 March 2024 gives
// "MAR 07, 2024".
std::string PlayScene::ChallengeDateText(engine::DateTime date) {
    static const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    int m = date.Month();
    // A month outside 1 to 12 falls back to the first name, which keeps the index inside the
    // table.
    return fmt::format("{} {:02d}, {:04d}", kMonths[(m >= 1 && m <= 12) ? m - 1 : 0], date.Day(), date.Year());
}
}  // namespace cardeloom
