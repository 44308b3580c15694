// Every button checks the lock first: from the moment the wheel starts until the prize is paid the screen
// neither spins again nor closes, and the back key (which clicks the close button) is held the same way.
#include "rewards/WheelScene.h"

#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "framework/AudioHelper.h"
#include "framework/BindClick.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "framework/Text.h"
#include "rewards/BoosterHelper.h"
#include "rewards/BoosterNumberUI.h"
#include "rewards/RewardEffects.h"
#include "rewards/StoreHelper.h"
#include "rewards/WheelHelper.h"

namespace cardeloom {

using Corvinel::Localization::Text;
using Corvinel::ScenesManager::MySceneManager;
using Corvinel::ScenesManager::SceneEffects;

namespace {
constexpr const char* kWheel = "normal_canvas/root/wheel_bg";
constexpr const char* kSpin = "normal_canvas/root/button_spin";
constexpr const char* kVideoSpin = "normal_canvas/root/button_video_spin";
constexpr const char* kClose = "normal_canvas/root/title_background/close_button";
constexpr const char* kSpinsLabel = "normal_canvas/root/spins_label";
constexpr const char* kPointer = "normal_canvas/root/wheel_bg/pointer";
// The id under which Tick finds and stops the previous swing of the pointer.
constexpr const char* kPointerTick = "wheel_pointer_tick";

void PlaySound(const char* key) { Corvinel::Helpers::MyAudioHelper::PlaySound(key); }

// The lines a segment pays, without the empty ones.
std::vector<BoosterConfig> Paid(const WheelConfig& row) {
    // Drawing and paying both go through this filter, which keeps the order, so the first line is
    // coins whenever the segment has any.
    std::vector<BoosterConfig> lines;
    for (const auto& line : row.boosters)
        if (line.number > 0) lines.push_back(line);
    return lines;
}
}  // namespace

WheelScene* WheelScene::Open(const std::vector<WheelConfig>& configs, Callback callback) {
    auto* scene =
        MySceneManager::GetDefault()->Popup<WheelScene>("wheel_scene", SceneEffects::DownFadeInEffect, {}, {}, 0.8f);
    if (!scene) {
        engine::Log::Error("wheel_scene is not loaded; the wheel waits for another visit");
        return nullptr;
    }
    scene->StartWheel(configs, std::move(callback));
    return scene;
}

// Null when the screen has no wheel; the buttons are then still set up, but both kinds of spin are
// refused.
engine::PrizeWheel* WheelScene::Wheel() const {
    engine::Node* n = node()->Find(kWheel);
    return n ? n->GetComponent<engine::PrizeWheel>() : nullptr;
}

void WheelScene::StartWheel(const std::vector<WheelConfig>& configs, Callback callback) {
    // The rows are copied, as the helper's table can be reset while the screen is open, and the
    // prize is later found by the same index that set the weights.
    configs_ = configs;
    callback_ = std::move(callback);
    PlaySound("ui_open");
    engine::Handle<WheelScene> self(this);
    if (engine::PrizeWheel* wheel = Wheel()) {
        for (int i = 0; i < wheel->SegmentCount(); ++i) {
            // A segment without a row has no prize, so it must never win.
            if (size_t(i) >= configs_.size()) {
                wheel->SetWeight(i, 0);
                continue;
            }
            const WheelConfig& row = configs_[size_t(i)];
            wheel->SetWeight(i, static_cast<float>(row.probability));
            engine::Node* content = wheel->Content(i);
            auto lines = Paid(row);
            if (!content || lines.empty()) continue;
            // The coins when there are any, else the magic; the prize pays every line all the same.
            if (engine::Node* item =
                    RewardEffects::Create("reward_wheel_" + lines[0].booster + "_ui.prefab", content)) {
                item->SetLocalPosition({0, 250, 0});
                if (auto* ui = item->GetComponent<BoosterNumberUI>()) ui->UpdateBoosterUI(lines[0]);
            }
        }
        // The lock is taken on the wheel's own start event, so free and video spins share it.
        // Nothing in this class releases it: one visit allows one spin, and the screen ends with
        // the prize.
        wheel->onSpinStart.AddListener([self] {
            if (!self) return;
            self->locked_ = true;
            PlaySound("button");
            self->ShowLocked();
        });
        wheel->onSegmentPassed.AddListener([self] {
            if (self) self->Tick();
        });
        wheel->onSpinStop.AddListener([self](int segment) {
            if (self) self->OnSpinStop(segment);
        });
    }
    Corvinel::BindClick(node(), kClose, [self] {
        if (self) self->CloseWheel();
    });
    Corvinel::BindClick(node(), kSpin, [self] {
        if (self) self->FreeSpin();
    });
    Corvinel::BindClick(node(), kVideoSpin, [self] {
        if (self) self->VideoSpin();
    });
    UpdateButtons();
}

// A free spin comes first and hides the video button. With 1 free and 3 video spins the spin
// button shows and the hint names 3; with 0 and 2 the video button takes over.
void WheelScene::UpdateButtons() {
    const GameData& g = GameData::Get();
    const bool free = g.remian_free_wheel_number > 0;
    const int videos = std::max(g.remian_video_wheel_number, 0);
    if (engine::Node* spin = node()->Find(kSpin)) spin->SetActive(free);
    if (engine::Node* video = node()->Find(kVideoSpin)) {
        video->SetActive(!free);
        // Out of video spins the button stays in its place, greyed, so the screen says why nothing spins.
        if (auto* button = video->GetComponent<engine::Button>()) button->interactable = videos > 0;
        if (auto* image = video->GetComponent<engine::Image>())
            image->material = videos > 0 ? engine::Material::Default : engine::Material::Grey;
    }
    std::string spins = free         ? Text("wheel_free_spin_hint", {std::to_string(videos)})
                        : videos > 0 ? Text("wheel_spins_left", {std::to_string(videos)})
                                     : Text("wheel_no_spins_left");
    RewardEffects::SetText(node(), kSpinsLabel, spins);
}

void WheelScene::ShowLocked() {
    // Greyed, so nothing on the screen looks as if it could be pressed while the wheel turns.
    for (const char* path : {kSpin, kVideoSpin, kClose}) {
        // A missing node, or one without a button or an image, is passed over, so a changed layout
        // does not stop the spin.
        engine::Node* n = node()->Find(path);
        if (auto* button = n ? n->GetComponent<engine::Button>() : nullptr) button->interactable = false;
        if (auto* image = n ? n->GetComponent<engine::Image>() : nullptr) {
            image->material = engine::Material::Grey;
            // The white cross stays white in grey: it fades instead.
            if (path == kClose) image->color.a = 0.4f;
        }
    }
    RewardEffects::SetText(node(), kSpinsLabel, Text("wheel_good_luck"));
}

void WheelScene::Tick() {
    PlaySound("wheel_tick");
    // Each edge drags the pointer's tip along with the turn (the face moves right under it) and it swings home.
    engine::Node* pointer = node()->Find(kPointer);
    if (!pointer) return;
    // Edges can pass faster than the 0.15 s swing. Without the stop and the reset to zero, a new
    // swing would start from a tilted pointer and take that tilt as its rest.
    engine::TweenManager::Get().Kill(kPointerTick);
    pointer->SetLocalEulerAngles({0, 0, 0});
    engine::Tween::PunchRotation(pointer, {0, 0, 14}, 0.15, 3, 0.5)->SetId(kPointerTick);
}

void WheelScene::FreeSpin() {
    GameData& g = GameData::Get();
    // Available is the screen's own test here, not the one of WheelHelper, which is false for as
    // long as this screen is open.
    if (locked_ || video_pending_ || !Available() || g.remian_free_wheel_number <= 0) return;
    engine::PrizeWheel* wheel = Wheel();
    // The spin is taken off the counter only once the wheel has accepted it, so a refused spin
    // costs nothing.
    if (!wheel || !wheel->Spin()) return;
    g.remian_free_wheel_number -= 1;
    free_spin_ = true;
}

void WheelScene::VideoSpin() {
    if (locked_ || video_pending_ || !Available() || GameData::Get().remian_video_wheel_number <= 0) return;
    if (!StoreHelper::reward_video) return;
    // Set before the call, because the video may answer at once and the answer clears the flag.
    // Until then it holds back the free spin, a second video and the close button.
    video_pending_ = true;
    engine::Handle<WheelScene> self(this);
    StoreHelper::reward_video([self](bool watched) {
        // The screen may have gone while the video played; no spin is used up then.
        if (!self) return;
        self->video_pending_ = false;
        GameData& g = GameData::Get();
        // An unfinished video changes nothing.
        if (!watched || self->locked_ || g.remian_video_wheel_number <= 0) return;
        engine::PrizeWheel* wheel = self->Wheel();
        if (!wheel || !wheel->Spin()) return;
        g.remian_video_wheel_number -= 1;
        // Remembered for the end: only a free spin is followed by an interstitial.
        self->free_spin_ = false;
    });
}

void WheelScene::CloseWheel() {
    if (locked_ || video_pending_ || !Available()) return;
    PlaySound("ui_close");
    MySceneManager::GetDefault()->Close(this, SceneEffects::DownFadeOutEffect);
    // The caller hears at once instead of when the screen is destroyed; the later call from
    // OnDestroy then finds the visit finished.
    Finish(false);
}

void WheelScene::OnSpinStop(int segment) { StartRoutine(PrizeRunning(segment)); }

engine::Routine WheelScene::PrizeRunning(int segment) {
    // Made before the wait, since afterwards the bare pointer could not tell whether the screen
    // still exists.
    engine::Handle<WheelScene> self(this);
    PlaySound("daily_bonus");
    co_await engine::Wait(0.8);
    if (!self) co_return;
    // An index outside the rows gives an empty prize instead of a read past the end.
    const auto lines = segment >= 0 && size_t(segment) < configs_.size() ? Paid(configs_[size_t(segment)])
                                                                         : std::vector<BoosterConfig>{};
    // Copied out of the screen, because the collecting may end after the screen has been
    // destroyed.
    const bool free = free_spin_;
    MySceneManager::GetDefault()->Close(this, SceneEffects::DownFadeOutEffect);
    // Set by hand, as Finish would call back too early: the caller is to hear true only after the
    // prize is collected, and OnDestroy must not report false before that.
    finished_ = true;
    auto callback = std::move(callback_);
    BoosterHelper::CollectBoostersByStack(lines, [callback, free] {
        // The caller comes first, so the wheel already counts as closed when the interstitial
        // starts.
        if (callback) callback(true);
        if (free && WheelHelper::show_interstitial) WheelHelper::show_interstitial({});
    });
}

void WheelScene::OnDestroy() {
    // Covers a screen removed without its close button; otherwise the helper would go on taking
    // the wheel as open and not offer it again.
    Finish(false);
    BaseScene::OnDestroy();
}

void WheelScene::Finish(bool paid) {
    if (finished_) return;
    // The flag is set and the callback moved out before the call, so a callback that leads back
    // here finds nothing left to do and runs only once.
    finished_ = true;
    auto callback = std::move(callback_);
    if (callback) callback(paid);
}

}  // namespace cardeloom
