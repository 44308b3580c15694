// Badges come from "red_dot_ui", toasts from "toast_icon_message_ui.prefab".
#include "rewards/MyEffectHelper.h"

#include <memory>

#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "framework/ScenesManager/BaseScene.h"
#include "framework/Text.h"
#include "rewards/RewardEffects.h"
#include "table/TableAssets.h"

namespace cardeloom {

namespace {

// Adding twice keeps one marker: a living one of that name is returned as it is, and the new
// position and scale are ignored. One already being destroyed does not count, so a marker can be
// added again right after its removal.
engine::Node* AddMarker(engine::Node* transform, const char* name, engine::Vec2 at, float scale) {
    if (!transform) return nullptr;
    if (engine::Node* dot = transform->Find(name); dot && !dot->IsDestroying()) return dot;
    engine::Node* dot = RewardEffects::Create("red_dot_ui.prefab", transform);
    if (!dot) return nullptr;
    dot->SetName(name);
    // Both anchors sit at the parent's centre, so the position given is an offset from there.
    dot->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    dot->SetAnchoredPosition(at);
    dot->SetLocalScale({scale, scale, 1});
    return dot;
}

void RemoveMarker(engine::Node* transform, const char* name) {
    if (engine::Node* dot = transform ? transform->Find(name) : nullptr) engine::Destroy(dot);
}

// Builds the toast with zero width, for ToastRunning to open. It takes its height from
// start_position, or keeps the prefab's when that is null, and is centred sideways at x 0. Null
// comes back when the scene, its canvas or the prefab is not there.
engine::Node* BuildToast(Corvinel::ScenesManager::BaseScene* scene, engine::Node* start_position,
                         const std::string& text, const std::string& icon, float icon_w, float icon_h) {
    engine::Node* root = scene ? scene->CanvasRoot() : nullptr;
    engine::Node* toast = root ? RewardEffects::Create("toast_icon_message_ui.prefab", root) : nullptr;
    if (!toast) return nullptr;
    engine::Vec3 at = toast->position();
    if (start_position) at.y = start_position->position().y, at.z = start_position->position().z;
    at.x = RewardEffects::Units(toast, {0, 0, 0}).x;
    toast->SetPosition(at);
    toast->SetLocalScale({0, 1, 1});
    RewardEffects::SetText(toast, "label_background/label", text);
    engine::Node* picture = toast->Find("icon_background/icon");
    if (auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr; image && !icon.empty()) {
        // An unknown sprite leaves the prefab's picture in place, and the size changes when both
        // width and height are above 0.
        if (auto sprite = TableAssets::GetSprite(icon)) image->sprite = sprite;
        if (icon_w > 0 && icon_h > 0) picture->SetSizeDelta({icon_w, icon_h});
    }
    return toast;
}

// The toast's life; `leave` is set by a tap, which skips the rest of the stay.
engine::Routine ToastRunning(engine::Handle<engine::Node> toast, engine::Handle<engine::Node> target,
                             std::function<void()> callback) {
    // Shared between this routine and the tap listener, so the flag stays valid for whichever of
    // the two lasts longer.
    auto leave = std::make_shared<bool>(false);
    engine::Handle<engine::EventSystem> input(engine::EventSystem::current());
    uint64_t tap = input ? input->onPointerDown.AddListener([leave] { *leave = true; }) : 0;
    engine::Tween::Scale(toast.get(), engine::Vec3{1, 1, 1}, 0.5);
    // A tap comes with a frame of its own, so the stay needs no polling: the loop sleeps until it ends.
    auto left = [leave, toast] { return *leave || !toast; };
    co_await engine::WaitAtMost(0.5 + MyEffectHelper::kStay, left);
    // Taken off as soon as the stay ends, before the exit below, so no path leaves the listener
    // behind.
    if (input) input->onPointerDown.RemoveListener(tap);
    // The toast may have been destroyed during the stay. The callback still runs, so a caller
    // waiting for it is not left hanging.
    if (!toast) {
        if (callback) callback();
        co_return;
    }
    // A tap can end the stay while the opening tween is still running. That tween is stopped and
    // the full scale set by hand, or the toast would leave half open.
    engine::TweenManager::Get().Kill(toast.get());
    toast->SetLocalScale({1, 1, 1});
    if (engine::Node* label = toast->Find("label_background")) engine::Tween::Scale(label, engine::Vec3{0, 1, 1}, 0.25);
    engine::Tween::Move(toast.get(), toast->position() + engine::Vec3{2 * RewardEffects::UnitLength(toast.get()), 0, 0},
                        0.5);
    co_await engine::Wait(0.5);
    engine::Node* icon = toast ? toast->Find("icon_background") : nullptr;
    if (target && icon) {
        // Moved out from under the toast, the icon flies on its own and survives if the toast is
        // destroyed during the wait; it therefore needs its own handle and its own Destroy.
        icon->SetParent(toast->parent(), true);
        engine::Handle<engine::Node> icon_h(icon);
        engine::Tween::Move(icon, target->position(), 0.5);
        co_await engine::Wait(0.5);
        if (icon_h) engine::Destroy(icon_h.get());
    }
    if (toast) engine::Destroy(toast.get());
    // The target grows to 1.1, returns to 1.0 and then gets its marker. It is checked again after
    // each wait because its screen can close meanwhile. With a target and an icon, the callback
    // comes 0.5 + 0.5 + 0.25 + 0.15 = 1.4 s after the stay.
    if (target) {
        engine::Tween::Scale(target.get(), 1.1f, 0.25);
        co_await engine::Wait(0.25);
        if (target) engine::Tween::Scale(target.get(), 1.0f, 0.15);
        co_await engine::Wait(0.15);
        if (target) AddMarker(target.get(), MyEffectHelper::kDailyMission, {42, 30}, 0.8f);
    }
    if (callback) callback();
}

}  // namespace

// A layer above 0 gives the dot a canvas with its own sorting order. An existing canvas is reused,
// so a repeated call can change the layer although position and scale stay; 0 or less leaves the
// sorting as it is.
void MyEffectHelper::CreateRedDot(engine::Node* transform, engine::Vec2 localPosition, float local_scale,
                                  int short_layer) {
    engine::Node* dot = AddMarker(transform, kRedDot, localPosition, local_scale);
    if (!dot || short_layer <= 0) return;
    auto* canvas = dot->GetComponent<engine::Canvas>();
    if (!canvas) canvas = dot->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = short_layer;
}

void MyEffectHelper::DestoryRedDot(engine::Node* transform) { RemoveMarker(transform, kRedDot); }

// A dot that is being destroyed or is switched off counts as none.
bool MyEffectHelper::HasRedDot(const engine::Node* transform) {
    const engine::Node* dot = transform ? transform->Find(kRedDot) : nullptr;
    return dot && !dot->IsDestroying() && dot->activeSelf();
}

void MyEffectHelper::CreateMessage(Corvinel::ScenesManager::BaseScene* base_scene, engine::Node* start_position,
                                   const std::string& string_message_label, const std::string& string_icon_label,
                                   float icon_width, float icon_height, std::function<void()> callback) {
    engine::Node* toast =
        BuildToast(base_scene, start_position, string_message_label, string_icon_label, icon_width, icon_height);
    // With no toast the callback runs at once, before this method returns. A null base_scene also
    // ends here, which is why it can be used unchecked below.
    if (!toast) {
        if (callback) callback();
        return;
    }
    // The null target makes ToastRunning skip the icon's flight, the pulse and the marker.
    base_scene->StartRoutine(ToastRunning(toast, nullptr, std::move(callback)));
}

void MyEffectHelper::CreateDailyMission(Corvinel::ScenesManager::BaseScene* base_scene, engine::Node* start_position,
                                        engine::Node* daily_mission_transform, std::function<void()> callback) {
    std::string text = Corvinel::Localization::Text("message_new_goals_available");
    engine::Node* toast = BuildToast(base_scene, start_position, text, "", 0, 0);
    if (!toast) {
        if (callback) callback();
        return;
    }
    base_scene->StartRoutine(ToastRunning(toast, daily_mission_transform, std::move(callback)));
}

// Removes the marker that ToastRunning leaves on its target; nothing happens when there is none.
void MyEffectHelper::DestoryDailyMission(engine::Node* daily_mission_transform) {
    RemoveMarker(daily_mission_transform, kDailyMission);
}

}  // namespace cardeloom
