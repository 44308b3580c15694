// The theme screen itself: opening and closing, the four tabs with their badges, the coin listener, making
// packages usable, and the card-back, animation and table-background lists.
#include "themes/ThemeScene.h"

#include "data/GameData.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "framework/BindClick.h"
#include "framework/BundleHelper.h"
#include "framework/LoaderHelper.h"
#include "framework/MyAudioHelper.h"
#include "framework/ScenesManager/MessageScene.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "framework/StringExtension.h"
#include "framework/Text.h"
#include "table/TableAssets.h"
#include "themes/ThemeHelper.h"
#include "themes/ThemePackages.h"
#include "themes/ThemeShop.h"

namespace cardeloom {

using Corvinel::Helpers::MyAudioHelper;
using Corvinel::ScenesManager::MySceneManager;
using Corvinel::ScenesManager::SceneEffects;

namespace {

struct Tab {
    const char* button;
    const char* view;
};
constexpr Tab kTabs[] = {
    {"main_canvas/root/button_layouts/theme_poker_front_btn", "main_canvas/root/theme_poker_front_view"},
    {"main_canvas/root/button_layouts/theme_poker_background_btn", "main_canvas/root/theme_poker_background_view"},
    {"main_canvas/root/button_layouts/theme_animation_btn", "main_canvas/root/theme_animation_view"},
    {"main_canvas/root/button_layouts/theme_play_background_btn", "main_canvas/root/theme_play_background_view"},
};

bool Has(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

void Show(engine::Node* item, const std::string& path, bool on) {
    if (engine::Node* n = item ? item->Find(path) : nullptr) n->SetActive(on);
}

void SetPicture(engine::Node* item, const std::string& path, const std::string& sprite) {
    engine::Node* n = item ? item->Find(path) : nullptr;
    auto* image = n ? n->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    if (auto s = TableAssets::GetSprite(sprite)) image->sprite = s;
}

void Badge(engine::Node* node, bool on, engine::Vec2 at) {
    auto& shop = ThemeShop::Get();
    if (!node) return;
    if (shop.remove_red_dot) shop.remove_red_dot(node);
    if (on && shop.create_red_dot) shop.create_red_dot(node, at, 0.8f);
}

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
    engine::Handle<ThemeScene> self(this);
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
    Badge(node()->Find(kTabs[1].button), ThemeHelper::HadPokerBackgroundRedDot(), {90, 50});
    Badge(node()->Find(kTabs[3].button), ThemeHelper::HadPlayBackgroundRedDot(), {90, 50});
    on_booster_changed.AddListener([self] {
        if (self) self->UpdateTabBadges();
    });
    UpdateTabBadges();
    StartRoutine(PokerFrontViewRunning());
    StartRoutine(PokerBackgroundViewRunning());
    StartRoutine(PlayAnimationViewRunning());
    StartRoutine(PlayBackgroundViewRunning());
}

void ThemeScene::OnDestroy() {
    if (ThemeShop::Get().remove_coins_listener) ThemeShop::Get().remove_coins_listener(this);
    BaseScene::OnDestroy();
}

void ThemeScene::Close() {
    if (ThemeShop::Get().destroy_menu) ThemeShop::Get().destroy_menu();
    MySceneManager::GetDefault()->Close(this, SceneEffects::DownFadeOutEffect);
    // What the lists loaded for their pictures goes again; the worn themes stay.
    ThemePackages::ReleaseUnworn();
    auto callback = callback_;
    if (callback) callback();
}

engine::Routine ThemeScene::BoosterChangedRunning() {
    co_await engine::Wait(0.1);
    on_booster_changed.Invoke();
}

void ThemeScene::UpdateTabBadges() {
    Badge(node()->Find(kTabs[0].button), ThemeHelper::HasPokerFrontRedDot(), {90, 50});
    Badge(node()->Find(kTabs[2].button), ThemeHelper::HasPlayAnimationRedDot(), {90, 50});
}

void ThemeScene::SelectTab(size_t tab) {
    for (size_t t = 0; t < std::size(kTabs); ++t) {
        if (engine::Node* view = node()->Find(kTabs[t].view)) view->SetActive(t == tab);
        if (engine::Node* on = node()->Find(std::string(kTabs[t].button) + "/selected")) on->SetActive(t == tab);
    }
}

bool ThemeScene::AssetbundleIsReady(const std::string& asset_bundle) { return ThemePackages::IsLoaded(asset_bundle); }

engine::Routine ThemeScene::AssetbundleWithReady(std::string asset_bundle) {
    while (!Corvinel::Helpers::BundleHelper::IsAtLocal(asset_bundle)) co_await engine::Wait(1.0);
    co_await engine::Wait(0.1);
    co_await ThemePackages::Load(asset_bundle);
}

// Card backs: owned ones as items, the others as disabled placeholders.
engine::Routine ThemeScene::PokerBackgroundViewRunning() {
    engine::Node* content = node()->Find(std::string(kTabs[1].view) + "/viewport/content");
    const auto& list = ThemeCatalogue::Get().poker_backgrounds;
    for (size_t i = 0; i < list.size() && content; ++i) {
        const bool owned = Has(GameData::Get().poker_backgrounds, list[i].identifier);
        engine::Node* item = CreateItem(
            owned ? "theme_poker_background_item.prefab" : "theme_poker_background_disable_item.prefab", content);
        back_items_.emplace_back(item);
        if (item) item->SetName(list[i].identifier);
        if (item && owned) {
            if (!Corvinel::Helpers::BundleHelper::IsAtLocal(list[i].asset_bundle)) break;
            engine::Handle<ThemeScene> self(this);
            Corvinel::BindClick(item, [self, i] {
                if (self && self->Available()) self->PokerBackgroundClicked(i);
            });
            StartRoutine(PokerBackgroundItemRunning(engine::Handle<engine::Node>(item), i));
        }
        co_await engine::NextFrame();
    }
}

engine::Routine ThemeScene::PokerBackgroundItemRunning(engine::Handle<engine::Node> item, size_t index) {
    const ThemeConfig theme = ThemeCatalogue::Get().poker_backgrounds[index];
    co_await AssetbundleWithReady(theme.asset_bundle);
    if (!item) co_return;
    if (Has(GameData::Get().poker_backgrounds_red_dot, theme.identifier)) Badge(item.get(), true, {75, 120});
    SetPicture(item.get(), "background", theme.asset_path);
    Show(item.get(), "select", GameData::Get().select_poker_background == theme.identifier);
}

void ThemeScene::PokerBackgroundClicked(size_t index) {
    const ThemeConfig& theme = ThemeCatalogue::Get().poker_backgrounds[index];
    if (!ThemeHelper::WearPokerBackground(theme)) return;
    Badge(back_items_[index].get(), false, {});
    MyAudioHelper::PlaySound("button");
    RefreshSelects();
    if (!ThemeHelper::HadPokerBackgroundRedDot()) Badge(node()->Find(kTabs[1].button), false, {});
}

// Table backgrounds: every entry, owned ones waiting for their thumbnails.
engine::Routine ThemeScene::PlayBackgroundViewRunning() {
    engine::Node* content = node()->Find(std::string(kTabs[3].view) + "/viewport/content");
    const auto& list = ThemeCatalogue::Get().play_backgrounds;
    for (size_t i = 0; i < list.size() && content; ++i) {
        const bool owned = Has(GameData::Get().play_backgrounds, list[i].identifier);
        engine::Node* item = CreateItem(
            owned ? "theme_play_background_item.prefab" : "theme_play_background_disable_item.prefab", content);
        table_items_.emplace_back(item);
        if (item) item->SetName(list[i].identifier);
        if (item && owned) {
            engine::Handle<ThemeScene> self(this);
            Corvinel::BindClick(item, [self, i] {
                if (self && self->Available()) self->PlayBackgroundClicked(i);
            });
            StartRoutine(PlayBackgroundItemRunning(engine::Handle<engine::Node>(item), i));
        }
        co_await engine::NextFrame();
    }
}

engine::Routine ThemeScene::PlayBackgroundItemRunning(engine::Handle<engine::Node> item, size_t index) {
    const ThemeConfig theme = ThemeCatalogue::Get().play_backgrounds[index];
    Show(item.get(), "loading", true);
    co_await AssetbundleWithReady(theme.asset_bundle_thumbnail);
    if (!item) co_return;
    Show(item.get(), "loading", false);
    if (Has(GameData::Get().play_backgrounds_red_dot, theme.identifier)) Badge(item.get(), true, {95, 95});
    SetPicture(item.get(), "background", theme.thumbnail);
    Show(item.get(), "select", GameData::Get().select_play_background == theme.identifier);
}

void ThemeScene::PlayBackgroundClicked(size_t index) {
    const ThemeConfig& theme = ThemeCatalogue::Get().play_backgrounds[index];
    switch (ThemeHelper::WearPlayBackground(theme)) {
        case ThemeHelper::WearResult::Worn:
            Badge(table_items_[index].get(), false, {});
            MyAudioHelper::PlaySound("button");
            RefreshSelects();
            if (!ThemeHelper::HadPlayBackgroundRedDot()) Badge(node()->Find(kTabs[3].button), false, {});
            break;
        case ThemeHelper::WearResult::NotHere: {
            auto* message = MySceneManager::GetDefault()->Popup<Corvinel::ScenesManager::MessageScene>(
                "message_scene.prefab", SceneEffects::DownFadeInEffect, {}, {}, 0.8f);
            if (message)
                message->StartMessage(Corvinel::Localization::Text("start_new_game_title"),
                                      Corvinel::Localization::Text("asset_bundle_downloading_message"),
                                      Corvinel::Localization::Text("button_ok"), nullptr);
            break;
        }
        default: break;
    }
}

// Victory animations in catalogue order; the list stops at the first whose picture is not on the device.
engine::Routine ThemeScene::PlayAnimationViewRunning() {
    engine::Node* content = node()->Find(std::string(kTabs[2].view) + "/viewport/content");
    const auto& list = ThemeCatalogue::Get().poker_animations;
    for (size_t i = 0; i < list.size() && content; ++i) {
        if (!Corvinel::Helpers::BundleHelper::IsAtLocal(list[i].asset_bundle)) break;
        co_await ThemePackages::Load(list[i].asset_bundle);
        engine::Node* item = CreateItem("theme_poker_animation_item.prefab", content);
        animation_items_.emplace_back(item);
        if (item) item->SetName(list[i].identifier);
        if (item) {
            engine::Handle<ThemeScene> self(this);
            Corvinel::BindClick(item->Find("default/button"), [self, i] {
                if (self && self->Available()) self->AnimationClicked(i);
            });
            UpdateAnimationItem(i);
        }
        co_await engine::NextFrame();
    }
}

void ThemeScene::UpdateAnimationItem(size_t index) {
    engine::Node* item = index < animation_items_.size() ? animation_items_[index].get() : nullptr;
    if (!item) return;
    const AnimationConfig& a = ThemeCatalogue::Get().poker_animations[index];
    const ThemeSale sale = ThemeHelper::PlayAnimationState(index);
    Show(item, "lock", sale == ThemeSale::Locked);
    Show(item, "default", sale != ThemeSale::Locked);
    Show(item, "default/lock", sale == ThemeSale::OnSale);
    Show(item, "default/booster_coins", sale == ThemeSale::OnSale);
    Show(item, "default/select", sale == ThemeSale::Owned && Has(GameData::Get().poker_animations, a.identifier));
    SetPicture(item, "default/picture", a.thumbnail);
    if (engine::Node* label = item->Find("default/booster_coins/label"))
        if (auto* l = label->GetComponent<engine::Label>())
            l->SetText(Corvinel::Extensions::StringExtension::ToLongString(a.number_coins));
}

void ThemeScene::AnimationClicked(size_t index) {
    const AnimationConfig& a = ThemeCatalogue::Get().poker_animations[index];
    switch (ThemeHelper::PlayAnimationState(index)) {
        case ThemeSale::OnSale:
            if (!ThemeHelper::BuyPlayAnimation(a)) return;
            MyAudioHelper::PlaySound("buy_theme");
            UpdateAnimationItem(index);
            UpdateAnimationItem(index + 1);
            UpdateTabBadges();
            break;
        case ThemeSale::Owned:
            if (!ThemeHelper::SwitchPlayAnimation(a)) return;
            MyAudioHelper::PlaySound("button");
            UpdateAnimationItem(index);
            break;
        case ThemeSale::Locked: break;
    }
}

void ThemeScene::RefreshSelects() {
    const GameData& g = GameData::Get();
    const auto& c = ThemeCatalogue::Get();
    for (size_t i = 0; i < back_items_.size() && i < c.poker_backgrounds.size(); ++i)
        if (back_items_[i] && Has(g.poker_backgrounds, c.poker_backgrounds[i].identifier))
            Show(back_items_[i].get(), "select", g.select_poker_background == c.poker_backgrounds[i].identifier);
    for (size_t i = 0; i < table_items_.size() && i < c.play_backgrounds.size(); ++i)
        if (table_items_[i] && Has(g.play_backgrounds, c.play_backgrounds[i].identifier))
            Show(table_items_[i].get(), "select", g.select_play_background == c.play_backgrounds[i].identifier);
    for (size_t i = 0; i < front_items_.size() && i < c.poker_fronts.size(); ++i)
        if (front_items_[i])
            Show(front_items_[i].get(), "poker_button/select", g.select_poker_front == c.poker_fronts[i].identifier);
}

}  // namespace cardeloom
