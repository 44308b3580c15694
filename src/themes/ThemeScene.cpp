// The theme screen itself: opening and closing, the four tabs with their badges and lists, and the coin
// listener.
#include "themes/ThemeScene.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "framework/BindClick.h"
#include "framework/LoaderHelper.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "themes/ThemeBaseUI.h"
#include "themes/ThemeBaseView.h"
#include "themes/ThemeHelper.h"
#include "themes/ThemePackages.h"
#include "themes/ThemeShop.h"

namespace cardeloom {

using Corvinel::ScenesManager::MySceneManager;
using Corvinel::ScenesManager::SceneEffects;

namespace {

// Opens the theme screen as a popup, connects its buttons, badges and lists, and tidies up when it
// closes. One table pairs each tab's button with its list, and the index into it is the tab number
// used by all the methods. Open creates the scene and hands over to StartTheme, which starts one
// building routine per list on the scene itself. A change of coins passes through a short wait to
// on_booster_changed, which redraws the badges that depend on the balance. Close releases the
// unworn packages before it calls back to the opener.
struct Tab {
    const char* button;
    const char* view;
};
// The order is fixed by use: StartTheme sets the badges of tabs 1 and 3 by number, UpdateTabBadges
// those of 0 and 2. The table must also match the four places of views_.
constexpr Tab kTabs[] = {
    {"main_canvas/root/button_layouts/theme_poker_front_btn", "main_canvas/root/theme_poker_front_view"},
    {"main_canvas/root/button_layouts/theme_poker_background_btn", "main_canvas/root/theme_poker_background_view"},
    {"main_canvas/root/button_layouts/theme_animation_btn", "main_canvas/root/theme_animation_view"},
    {"main_canvas/root/button_layouts/theme_play_background_btn", "main_canvas/root/theme_play_background_view"},
};

constexpr engine::Vec2 kTabBadge{90, 50};

}  // namespace

engine::Node* ThemeScene::CreateItem(const std::string& prefab, engine::Node* parent) {
    auto asset = Corvinel::Helpers::LoaderHelper::Get()->GetAsset<engine::Prefab>(prefab);
    if (!asset) {
        engine::Log::Error("theme screen: {} is not in any loaded package", prefab);
        return nullptr;
    }
    return engine::Instantiate(*asset, parent);
}

ThemeScene* ThemeScene::Open(std::function<void()> callback) {
    auto* scene =
        MySceneManager::GetDefault()->Popup<ThemeScene>(kPrefab, SceneEffects::DownFadeInEffect, {}, {}, 0.8f);
    if (scene) scene->StartTheme(std::move(callback));
    else if (callback) callback();
    return scene;
}

void ThemeHelper::ViewThemeScene(std::function<void()> close_action) { ThemeScene::Open(std::move(close_action)); }

void ThemeScene::StartTheme(std::function<void()> callback) {
    callback_ = std::move(callback);
    // The callbacks below hold this handle and test it, so one that fires after the screen is gone
    // does nothing.
    engine::Handle<ThemeScene> self(this);
    // The shop's hooks may be unset, and calling an empty std::function throws, hence the test
    // before each. The pointer passed as group is the key by which OnDestroy removes the listener.
    if (ThemeShop::Get().add_coins_listener)
        ThemeShop::Get().add_coins_listener(this, [self] {
            if (self) self->StartRoutine(self->BoosterChangedRunning());
        });
    ThemeHelper::UpdateRemianTheme();
    if (ThemeShop::Get().create_menu) ThemeShop::Get().create_menu(node()->Find("main_canvas"));
    Corvinel::BindClick(node()->Find("main_canvas/root/title_background/close_button"), [self] {
        if (self && self->Available()) self->Close();
    });
    for (size_t t = 0; t < std::size(kTabs); ++t)
        Corvinel::BindClick(node()->Find(kTabs[t].button), [self, t] {
            if (self && self->Available()) self->SelectTab(t);
        });
    // These two badges are set once on opening, since they do not depend on the coins;
    // RemoveTabBadge takes them away.
    ThemeBaseUI::SetRedDot(node()->Find(kTabs[1].button), ThemeHelper::HadPokerBackgroundRedDot(), kTabBadge);
    ThemeBaseUI::SetRedDot(node()->Find(kTabs[3].button), ThemeHelper::HadPlayBackgroundRedDot(), kTabBadge);
    on_booster_changed.AddListener([self] {
        if (self) self->UpdateTabBadges();
    });
    UpdateTabBadges();
    // The four lists build at the same time; the screen runs them, as hidden tabs are inactive.
    for (size_t t = 0; t < std::size(kTabs); ++t) {
        engine::Node* view = node()->Find(kTabs[t].view);
        views_[t] = view ? view->GetComponent<ThemeBaseView>() : nullptr;
        // A tab without a list is logged and stays null in views_, while the other lists still
        // build.
        if (!views_[t]) {
            engine::Log::Error("theme screen: {} has no list", kTabs[t].view);
            continue;
        }
        // Bind comes before the routine starts, so the list knows its screen from its first step.
        views_[t]->Bind(this);
        StartRoutine(views_[t]->ViewRunning());
    }
}

void ThemeScene::OnDestroy() {
    // Done here and not in Close, so the listener also goes when the scene is destroyed some other
    // way.
    if (ThemeShop::Get().remove_coins_listener) ThemeShop::Get().remove_coins_listener(this);
    BaseScene::OnDestroy();
}

void ThemeScene::Close() {
    if (ThemeShop::Get().destroy_menu) ThemeShop::Get().destroy_menu();
    MySceneManager::GetDefault()->Close(this, SceneEffects::DownFadeOutEffect);
    // What the lists loaded for their pictures goes again; the worn themes stay.
    ThemePackages::ReleaseUnworn();
    // The local copy keeps the function alive while it runs, even if the call leads to the end of
    // this scene and its members.
    auto callback = callback_;
    if (callback) callback();
}

engine::Routine ThemeScene::BoosterChangedRunning() {
    // Each change starts its own wait and changes are not merged: three in quick succession raise
    // the event three times.
    co_await engine::Wait(0.1);
    on_booster_changed.Invoke();
}

void ThemeScene::UpdateTabBadges() {
    ThemeBaseUI::SetRedDot(node()->Find(kTabs[0].button), ThemeHelper::HasPokerFrontRedDot(), kTabBadge);
    ThemeBaseUI::SetRedDot(node()->Find(kTabs[2].button), ThemeHelper::HasPlayAnimationRedDot(), kTabBadge);
}

void ThemeScene::RemoveTabBadge(size_t tab) {
    if (tab < std::size(kTabs)) ThemeBaseUI::SetRedDot(node()->Find(kTabs[tab].button), false, {});
}

// A tab number of 4 or more gives null, as does a tab whose list was not found.
ThemeBaseView* ThemeScene::View(size_t tab) const { return tab < views_.size() ? views_[tab].get() : nullptr; }

void ThemeScene::SelectTab(size_t tab) {
    // One pass sets every tab, so choosing tab 2 shows the animations and hides the other three
    // whatever was shown before.
    for (size_t t = 0; t < std::size(kTabs); ++t) {
        if (engine::Node* view = node()->Find(kTabs[t].view)) view->SetActive(t == tab);
        if (engine::Node* on = node()->Find(std::string(kTabs[t].button) + "/selected")) on->SetActive(t == tab);
    }
    // Called after the loop, when the list's node has already been made active.
    if (ThemeBaseView* view = View(tab)) view->Pressed();
}

}  // namespace cardeloom
