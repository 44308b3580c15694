// Building the language list from the catalogue, the selected look, and storing the choice.
#include "data/LanguageScene.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Label.h"
#include "framework/BindClick.h"
#include "framework/LanguageConfig.h"
#include "framework/LoaderHelper.h"
#include "framework/LocalizationHelper.h"
#include "framework/LocalizationLabel.h"
#include "framework/MyAudioHelper.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "framework/StateLook.h"

namespace cardeloom {

using Corvinel::Helpers::LoaderHelper;
using Corvinel::Helpers::MyAudioHelper;
using Corvinel::Localization::LanguageConfig;
using Corvinel::Localization::LocalizationHelper;
using Corvinel::ScenesManager::MySceneManager;
using Corvinel::ScenesManager::SceneEffects;

// Builds a language list from the catalogue, tracks which entry is picked, and stores the pick
// only when it is confirmed. StartLanguage sets pending_ from CurrentLanguage and marks the
// matching entry. Each click then goes through Select, which moves the mark and pending_ together.
// Confirm writes pending_ to the store and relabels the world, while Dismiss leaves the store
// alone; both close the screen and then run the same callback. CurrentLanguage accepts the
// configured file name only if a loaded package has its ".json" text, and otherwise falls back to
// "English".
std::string LanguageScene::CurrentLanguage() {
    std::string file = LanguageConfig::GetLanguageFile();
    auto* loader = LoaderHelper::Get();
    if (file.empty() || !loader || !loader->GetAssetByBroad<engine::TextAsset>(file + ".json")) return "English";
    return file;
}

void LanguageScene::RefreshLabels() {
    auto* world = engine::World::Current();
    if (!world) return;
    for (auto* widget : world->FindObjectsOfType<Corvinel::Localization::UILocalization>()) widget->Refresh();
}

void LanguageScene::StartLanguage(std::function<void()> callback) {
    callback_ = std::move(callback);
    // Confirming without clicking an entry stores this starting value, so it has to be set before
    // any button is wired.
    pending_ = CurrentLanguage();
    engine::Handle<LanguageScene> self(this);
    engine::Node* content = node()->Find("main_canvas/root/languages/viewport/content");
    auto prefab = LoaderHelper::Get() ? LoaderHelper::Get()->GetAsset<engine::Prefab>(kEntryPrefab) : nullptr;
    auto catalogue = LanguageConfig::GetLanguageConfig();
    if (!prefab) engine::Log::Error("language list: {} is not in any loaded package", kEntryPrefab);
    // If the container, prefab or catalogue is missing, the list stays empty. The confirm and
    // close buttons are wired outside this block, so the player can still leave.
    if (content && prefab && catalogue) {
        for (const auto& entry : catalogue->Configs) {
            engine::Node* item = engine::Instantiate(*prefab, content);
            if (!item) continue;
            item->SetName("language_" + entry.FileName);
            if (engine::Node* title = item->Find("title_label"))
                if (auto* label = title->GetComponent<engine::Label>()) {
                    label->SetText(entry.Title);
                    label->font = entry.FontName;
                }
            // If no entry has this file name, as when the "English" fallback is absent from the
            // catalogue, nothing is marked and selected_ stays empty.
            bool current = entry.FileName == pending_;
            Corvinel::SetStateLook(item, current ? 0 : 1);
            if (current) selected_ = item;
            // The click handler outlives this loop, so it holds handles and its own copy of the
            // file name, and checks both handles before it uses them.
            engine::Handle<engine::Node> item_h(item);
            std::string file = entry.FileName;
            Corvinel::BindClick(item, [self, item_h, file] {
                if (self && self->Available() && item_h) self->Select(item_h.get(), file);
            });
        }
        // Child 0 of the list is its top spacer, so the current language heads the entries.
        if (engine::Node* current = selected_.get()) current->SetSiblingIndex(1);
    }
    Corvinel::BindClick(node()->Find("main_canvas/root/play_button"), [self] {
        if (self && self->Available()) self->Confirm();
    });
    Corvinel::BindClick(node()->Find("main_canvas/root/title_background/close_button"), [self] {
        if (self && self->Available()) self->Dismiss();
    });
}

void LanguageScene::Select(engine::Node* entry, const std::string& file_name) {
    MyAudioHelper::PlaySound("button");
    // The old entry is unmarked before the new one is marked, so clicking the entry already
    // selected still leaves it with look 0.
    if (engine::Node* before = selected_.get()) Corvinel::SetStateLook(before, 1);
    pending_ = file_name;
    selected_ = entry;
    Corvinel::SetStateLook(entry, 0);
}

void LanguageScene::Confirm() {
    // The choice is stored and the localisation state cleared before RefreshLabels runs, because
    // the widgets must not refresh from the previous language.
    engine::PlayerPrefs::SetString(kStoreKey, pending_);
    engine::PlayerPrefs::Save();
    LocalizationHelper::Clear();
    // Closing may destroy this scene, so the callback is copied to a local first. Nothing after
    // Close reads a member: RefreshLabels is static and the callback is the local copy.
    auto callback = callback_;
    MySceneManager::GetDefault()->Close(this, SceneEffects::DownFadeOutEffect);
    RefreshLabels();
    if (callback) callback();
}

void LanguageScene::Dismiss() {
    auto callback = callback_;
    MySceneManager::GetDefault()->Close(this, SceneEffects::DownFadeOutEffect);
    if (callback) callback();
}
}  // namespace cardeloom
