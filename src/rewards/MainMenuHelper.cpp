// The top bar slides on its anchored height: from above the screen to 0 and back to 500.
#include "rewards/MainMenuHelper.h"

#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "framework/MyStackHelper.h"
#include "framework/ScenesManager/ScreenSizeHelper.h"
#include "rewards/LevelHelper.h"
#include "rewards/MainMenuUI.h"
#include "rewards/RewardEffects.h"
#include "rewards/TreasureBoxHelper.h"

namespace cardeloom {

using Corvinel::Helpers::MyStackHelper;

namespace {
// Creates, slides and removes the one top bar held in main_menu_transform, and wraps these actions
// as steps for the queue in MyStackHelper. A step that starts a slide returns true, and the end of
// that slide calls UpdateStack to move the queue on; a step that returns false has nothing to wait
// for. Both directions use the same tween id, so starting one kills the other.
constexpr const char* kSlideId = "main_menu_slide";
}

float MainMenuHelper::TopInset(engine::Node* under) {
    auto* canvas = under ? under->GetComponentInParent<engine::Canvas>() : nullptr;
    auto* scaler =
        canvas && canvas->rootCanvas() ? canvas->rootCanvas()->node()->GetComponent<engine::CanvasScaler>() : nullptr;
    // The offset is divided by the canvas scale to get canvas units: 90 at scale 1.5 gives 60.
    // With no scaler or a scale of 0 it is used as it is.
    float scale = scaler && scaler->scaleFactor() > 0 ? scaler->scaleFactor() : 1.f;
    return Corvinel::ScenesManager::ScreenSizeHelper::ScreenOffsetTop() / scale;
}

void MainMenuHelper::CreateMenu(engine::Node* transform, bool visable_reward_box) {
    engine::Node* menu = main_menu_transform.get();
    // A menu already on its way out counts as absent, so a new one is created in its place.
    if (menu && menu->IsDestroying()) menu = nullptr;
    const float inset = TopInset(menu ? menu : transform);
    if (!menu) {
        menu = transform ? RewardEffects::Create(kPrefab, transform) : nullptr;
        if (!menu) return;  // the queued step then reports that it showed nothing
        if (!menu->GetComponent<MainMenuUI>()) menu->AddComponent<MainMenuUI>();
        main_menu_transform = menu;
        LevelHelper::StartInitialized(menu);
        TreasureBoxHelper::StartInitialized(menu);
        // The bar is made taller by the inset only on creation; doing it for a reused menu would
        // add the inset again on every call.
        engine::Vec2 size = menu->sizeDelta();
        menu->SetSizeDelta({size.x, size.y + inset});
    }
    if (engine::Node* box = menu->Find("level_reward_box_progress_ui")) box->SetActive(visable_reward_box);
    engine::TweenManager::Get().Kill(kSlideId);
    // A reused menu also starts above the screen again: with an inset of 60 it slides from 360 to
    // 0.
    menu->SetAnchoredPosition({menu->anchoredPosition().x, inset + 300});
    engine::Tween::AnchorPosY(menu, 0, kSlide)->SetId(kSlideId)->OnComplete([] { MyStackHelper::UpdateStack(); });
}

void MainMenuHelper::DestoryMenu() {
    engine::Node* menu = main_menu_transform.get();
    if (!menu || menu->IsDestroying()) return;
    engine::TweenManager::Get().Kill(kSlideId);
    engine::Handle<engine::Node> h(menu);
    auto seq = engine::Sequence::Create();
    seq->Append(engine::Tween::AnchorPosY(menu, 500, kSlide));
    seq->AppendCallback([h] {
        if (h) engine::Destroy(h.get());
        // The shared handle is cleared only while it still names this menu, so one created in the
        // meantime stays registered.
        if (main_menu_transform == h.get()) main_menu_transform.reset();
        MyStackHelper::UpdateStack();
    });
    seq->SetId(kSlideId);
}

std::function<bool()> MainMenuHelper::ViewMenuStep(engine::Node* transform, bool visable_reward_box) {
    engine::Handle<engine::Node> at(transform);
    return [at, visable_reward_box] {
        // The parent may be destroyed before the step's turn comes.
        if (!at) return false;
        CreateMenu(at.get(), visable_reward_box);
        // If the prefab could not be created, no slide will call UpdateStack, so the step must
        // return false or the queue would wait.
        return main_menu_transform.get() != nullptr;
    };
}

std::function<bool()> MainMenuHelper::DestoryMenuStep() {
    return [] {
        if (!main_menu_transform) return false;
        DestoryMenu();
        return true;
    };
}

void MainMenuHelper::AppendViewMenu(engine::Node* transform, bool visable_reward_box) {
    MyStackHelper::AppendStack(ViewMenuStep(transform, visable_reward_box));
}

void MainMenuHelper::AppendDestoryMenu() { MyStackHelper::AppendStack(DestoryMenuStep()); }

void MainMenuHelper::AppendDisableMenu() {
    // Takes effect at once, hence false; queued so that it happens in order with the other steps.
    MyStackHelper::AppendStack([] {
        SetInteractable(false);
        return false;
    });
}

void MainMenuHelper::SetInteractable(bool interactable) {
    if (auto* group = RewardEffects::Group(main_menu_transform.get())) group->interactable = interactable;
}

}  // namespace cardeloom
