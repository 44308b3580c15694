// The language screen: one entry per language of the catalogue, each written in its own font; the confirm
// button stores the choice under "Language" and relabels everything on screen at once.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "framework/ScenesManager/BaseScene.h"

namespace cardeloom {

class LanguageScene : public Corvinel::ScenesManager::BaseScene {
public:
    static constexpr const char* kStoreKey = "Language";
    static constexpr const char* kEntryPrefab = "language_button_ui.prefab";

    // Builds the list; the callback runs when the screen closes, whichever way.
    void StartLanguage(std::function<void()> callback);
    // The language the list starts on: the current catalogue entry, or "English" when no package holds its texts.
    static std::string CurrentLanguage();
    // Refreshes every localisation widget in the world, so a new language shows without a restart.
    static void RefreshLabels();
    // The language the confirm button would store.
    const std::string& pending() const { return pending_; }

    std::string TypeName() const override { return "LanguageScene"; }

private:
    void Select(engine::Node* entry, const std::string& file_name);
    void Confirm();
    void Dismiss();

    std::function<void()> callback_;
    std::string pending_;
    engine::Handle<engine::Node> selected_;
};

}  // namespace cardeloom
