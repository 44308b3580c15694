// The toast is built in code on the screen's canvas: a dark ribbon with an icon and a line of text.
#include "rewards/MyEffectHelper.h"

#include "engine/core/World.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "framework/ScenesManager/BaseScene.h"
#include "framework/Text.h"
#include "table/TableAssets.h"

namespace cardeloom {

namespace {

engine::Node* BuildToast(Corvinel::ScenesManager::BaseScene* scene, engine::Node* start_position, const std::string& text,
                         const std::string& icon, float icon_w, float icon_h) {
    engine::Node* root = scene->CanvasRoot();
    if (!root) return nullptr;
    engine::Node* toast = root->CreateChild("message_toast");
    toast->SetSizeDelta({900, 150});
    float y = 0;
    if (start_position) y = root->InverseTransformPoint(start_position->position()).y;
    toast->SetAnchoredPosition({0, y});
    toast->SetLocalScale({0, 1, 1});
    auto* bg = toast->AddComponent<engine::Image>();
    bg->sprite = TableAssets::GetSprite("assets/builds/common/textures/ui/btn_grey.png");
    bg->type = engine::ImageType::Sliced;
    bg->color = bg->sprite ? engine::Color{0.16f, 0.24f, 0.2f, 0.92f} : engine::Color{0.05f, 0.12f, 0.08f, 0.85f};
    bg->raycastTarget = false;
    engine::Node* picture = toast->CreateChild("icon");
    picture->SetSizeDelta({icon_w, icon_h});
    picture->SetAnchoredPosition({-360, 0});
    auto* image = picture->AddComponent<engine::Image>();
    image->sprite = TableAssets::GetSprite(icon);
    image->raycastTarget = false;
    if (!image->sprite) picture->SetActive(false);
    engine::Node* line = toast->CreateChild("label");
    line->SetSizeDelta({680, 120});
    line->SetAnchoredPosition({60, 0});
    auto* label = line->AddComponent<engine::Label>();
    label->text = text;
    label->fontSize = 52;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = engine::Color::White();
    return toast;
}

engine::Routine ToastRunning(engine::Handle<engine::Node> toast, engine::Handle<engine::Node> target,
                             std::function<void()> callback) {
    engine::Tween::Scale(toast.get(), engine::Vec3{1, 1, 1}, 0.5);
    co_await engine::Wait(0.5 + MyEffectHelper::kStay);
    if (toast) {
        if (engine::Node* label = toast->Find("label")) engine::Tween::Scale(label, engine::Vec3{0, 1, 1}, 0.25);
        engine::Tween::LocalMoveX(toast.get(), toast->localPosition().x + 1200, 0.5);
    }
    co_await engine::Wait(0.5);
    if (toast) engine::Destroy(toast.get());
    if (target) {
        engine::Tween::Scale(target.get(), 1.1f, 0.25);
        co_await engine::Wait(0.25);
        if (target) engine::Tween::Scale(target.get(), 1.0f, 0.15);
    }
    if (callback) callback();
}

}  // namespace

void MyEffectHelper::CreateMessage(Corvinel::ScenesManager::BaseScene* base_scene, engine::Node* start_position,
                                   const std::string& string_message_label, const std::string& string_icon_label,
                                   float icon_width, float icon_height, std::function<void()> callback) {
    engine::Node* toast =
        base_scene ? BuildToast(base_scene, start_position, string_message_label, string_icon_label, icon_width, icon_height)
                   : nullptr;
    if (!toast) {
        if (callback) callback();
        return;
    }
    base_scene->StartRoutine(ToastRunning(toast, nullptr, std::move(callback)));
}

void MyEffectHelper::CreateDailyMission(Corvinel::ScenesManager::BaseScene* base_scene, engine::Node* start_position,
                                        engine::Node* daily_mission_transform, std::function<void()> callback) {
    std::string text = Corvinel::Localization::Text("message_new_goals_available");
    engine::Node* toast = base_scene ? BuildToast(base_scene, start_position, text, "", 0, 0) : nullptr;
    if (!toast) {
        if (callback) callback();
        return;
    }
    base_scene->StartRoutine(ToastRunning(toast, daily_mission_transform, std::move(callback)));
}

}  // namespace cardeloom
