// The settings dialog over the game in play: five switches that write through at once (sound, automatic
// finishing, draw three, right-handed layout, idle hints) and the buttons to the pages, the feedback mail,
// leaving, the tutorial, the statistics and the language screen.
#pragma once
#include <functional>
#include <string>

#include "framework/ScenesManager/BaseScene.h"
#include "table/SolitaireStart.h"

namespace cardeloom {

class SolitaireBoard;

class SettingScene : public Corvinel::ScenesManager::BaseScene {
public:
    static constexpr const char* kContent = "main_canvas/root/scroll_view/viewport/content/";

    // Pops the settings up for the deal in play (the play screen's button, and every screen that returns here).
    static SettingScene* Open(const SolitaireStart& solitaire_start);

    void StartSetting(const SolitaireStart& solitaire_start);
    // The feedback mail's subject: the product name, "_", the application identifier.
    static std::string FeedbackSubject();

    std::string TypeName() const override { return "SettingScene"; }

private:
    static SolitaireBoard* Board();
    engine::Node* Content(const std::string& child) const;
    void WireSwitch(const std::string& name, bool state, std::function<void(bool)> on_flip);
    void WireButton(const std::string& path, std::function<void()> action);
    void FlipThreeHand(bool state);
    void AskQuit();
    // Closes this screen, runs next (which opens another), and pops the settings up again when that ends.
    void Leave(std::function<void(std::function<void()> reopen)> next);

    SolitaireStart solitaire_start_;
};

}  // namespace cardeloom
