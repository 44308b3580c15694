// Wiring the settings switches to the player record and the running board, and the screen's buttons.
#include "flow/SettingScene.h"

#include "assist/AutoHintSystem.h"
#include "data/GameData.h"
#include "data/LanguageScene.h"
#include "data/StatisticsScene.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "flow/MySolitaireHelper.h"
#include "flow/PlayScene.h"
#include "framework/AudioHelper.h"
#include "framework/LanguageConfig.h"
#include "framework/MyAudioHelper.h"
#include "framework/PlatformHelper.h"
#include "framework/ScenesManager/MessageScene.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "framework/Text.h"
#include "services/GoogleAdHelper.h"
#include "table/SolitaireBoard.h"
#include "tutorial/TutorialHelper.h"

namespace cardeloom {

using Corvinel::Helpers::AudioHelper;
using Corvinel::Helpers::MyAudioHelper;
using Corvinel::Localization::LanguageConfig;
using Corvinel::Localization::Text;
using Corvinel::Platform::PlatformHelper;
using Corvinel::ScenesManager::MessageScene;
using Corvinel::ScenesManager::MySceneManager;
using Corvinel::ScenesManager::SceneEffects;

namespace {
void Click() { MyAudioHelper::PlaySound("button"); }

// The pages of the platform table; a missing line is logged, and nothing is opened.
void OpenPage(const char* key) {
    // A key that is absent and a key with an empty value are treated alike, so OpenURL is only
    // called with a non-empty address.
    auto url = PlatformHelper::ReadConfig(key);
    if (!url || url->empty()) {
        engine::Log::Warning("settings: the platform table has no {}", key);
        return;
    }
    engine::Device::OpenURL(*url);
}
}  // namespace

SettingScene* SettingScene::Open(const SolitaireStart& solitaire_start) {
    auto* scene = MySceneManager::GetDefault()->Popup<SettingScene>("setting_scene", SceneEffects::DownFadeInEffect, {},
                                                                    {}, 0.8f);
    // The popup alone has neither the deal nor its handlers; StartSetting supplies both. When the
    // popup yields no scene, the caller gets null.
    if (scene) scene->StartSetting(solitaire_start);
    return scene;
}

std::string SettingScene::FeedbackSubject() {
    return engine::Device::ProductName() + "_" + engine::Device::ApplicationIdentifier();
}

// The board is looked up again on each call rather than kept, so a switch flipped later acts on
// the board in play at that moment. Without a play screen the result is null, and callers must
// check for it.
SolitaireBoard* SettingScene::Board() {
    PlayScene* play = MySolitaireHelper::FindPlayScene();
    return play ? play->Board() : nullptr;
}

// Prefixes the child with the scroll view's path, so "sound_setting" is searched as
// "main_canvas/root/scroll_view/viewport/content/sound_setting". Callers check the result for null
// before using it.
engine::Node* SettingScene::Content(const std::string& child) const { return node()->Find(kContent + child); }

void SettingScene::WireSwitch(const std::string& name, bool state, std::function<void(bool)> on_flip) {
    engine::Node* n = Content(name);
    auto* toggle = n ? n->GetComponent<engine::Toggle>() : nullptr;
    if (!toggle) return;
    // The order matters: old listeners go first, then the state is set, and on_flip is attached
    // last. Showing the stored value therefore cannot run on_flip, and wiring the same switch
    // twice does not stack handlers.
    toggle->onValueChanged.RemoveAllListeners();
    toggle->SetIsOn(state, false);
    toggle->onValueChanged.AddListener(std::move(on_flip));
}

// Takes the path from the screen's root, unlike WireSwitch, because the close button lies outside
// the scroll content.
void SettingScene::WireButton(const std::string& path, std::function<void()> action) {
    engine::Node* n = node()->Find(path);
    auto* button = n ? n->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    engine::Handle<SettingScene> self(this);
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self, action = std::move(action)] {
        // Actions wired here use self without checking it again, so they depend on this test. It
        // also drops clicks while the screen is not available.
        if (self && self->Available()) action();
    });
}

void SettingScene::StartSetting(const SolitaireStart& solitaire_start) {
    // Kept for Leave, which needs the deal to open the settings again.
    solitaire_start_ = solitaire_start;
    GameData& g = GameData::Get();
    engine::Handle<SettingScene> self(this);

    // A switch's state means the feature is off, except for the right hand, where it means on.
    WireSwitch("sound_setting", AudioHelper::GetSound()->IsMuteVolume(), [](bool s) {
        AudioHelper::GetSound()->SetMuteVolume(s);
        // Ads are muted along with the game's own sound, so both follow one switch. The click
        // comes last and plays under the new setting.
        GoogleAdHelper::SetApplicationMuted(s);
        Click();
    });
    // Inverted both ways: a stored true shows the switch as false, and flipping it to true stores
    // false.
    WireSwitch("fast_mode_setting", !g.fast_mode_setting, [](bool s) {
        GameData::Get().fast_mode_setting = !s;
        Click();
    });
    WireSwitch("three_hand_mode_setting", !g.three_hand_mode_setting, [self](bool s) {
        // WireSwitch adds no check that the screen still exists, so this handler makes its own.
        if (self) self->FlipThreeHand(s);
    });
    WireSwitch("right_hand_mode_setting", g.right_hand_mode_setting, [](bool s) {
        GameData::Get().right_hand_mode_setting = s;
        // The setting is stored before the board is told to update, and it is stored even when
        // there is no board.
        if (SolitaireBoard* board = Board()) board->UpdateRightHand();
        Click();
    });
    WireSwitch("auto_hint_setting", !g.auto_hint_setting, [](bool s) {
        GameData::Get().auto_hint_setting = !s;
        Click();
        SolitaireBoard* board = Board();
        if (board && board->auto_hint_system) {
            // Hints are stopped and started again for either value, after the new setting has been
            // stored.
            board->auto_hint_system->StopAutoHint();
            board->auto_hint_system->StartHint(board);
        }
    });
    // Daily challenges always keep their own mode.
    for (const char* child : {"three_hand_mode_setting", "space_line_three_hand"})
        if (engine::Node* n = Content(child)) n->SetActive(!solitaire_start.daily_challenges);

    WireButton("main_canvas/root/title_background/close_button",
               [self] { MySceneManager::GetDefault()->Close(self.get(), SceneEffects::DownFadeOutEffect); });
    WireButton(kContent + std::string("privacy_button"), [] {
        OpenPage("privacy_url");
        Click();
    });
    WireButton(kContent + std::string("terms_button"), [] {
        OpenPage("terms_url");
        Click();
    });
    WireButton(kContent + std::string("contact_us_button"), [] {
        PlatformHelper::SendEmail(FeedbackSubject(), "");
        Click();
    });
    WireButton(kContent + std::string("quit_button"), [self] { self->AskQuit(); });
    WireButton(kContent + std::string("tutorial_setting_button"), [self] {
        self->Leave([](std::function<void()> reopen) { TutorialHelper::ViewTutorialScene(std::move(reopen)); });
    });
    WireButton(kContent + std::string("statistics_button"), [self] {
        self->Leave([](std::function<void()> reopen) {
            auto* statistics = MySceneManager::GetDefault()->Popup<StatisticsScene>(
                "statistics_scene", SceneEffects::DownFadeInEffect, {}, {}, 0.8f);
            // The settings are already closed here, so if the statistics screen fails to open,
            // reopen runs at once and brings them back.
            if (statistics) statistics->StartStatistics(std::move(reopen));
            else reopen();
        });
    });
    if (engine::Node* label = Content("languages_button/label"))
        if (auto* text = label->GetComponent<engine::Label>())
            if (auto item = LanguageConfig::GetLanguageItemConfig()) text->SetText(item->Title);
    WireButton(kContent + std::string("languages_button"), [self] {
        self->Leave([](std::function<void()> reopen) {
            auto* language = MySceneManager::GetDefault()->Popup<LanguageScene>(
                "language_scene", SceneEffects::DownFadeInEffect, {}, {}, 0.8f);
            if (language) language->StartLanguage(std::move(reopen));
            else reopen();
        });
    });
}

void SettingScene::Leave(std::function<void(std::function<void()> reopen)> next) {
    // The deal is copied out before the close, and reopen captures that copy instead of this
    // screen, so it still works after the screen is gone.
    SolitaireStart start = solitaire_start_;
    MySceneManager::GetDefault()->Close(this, SceneEffects::DownFadeOutEffect);
    next([start] { Open(start); });
}

void SettingScene::FlipThreeHand(bool state) {
    bool three = !state;
    GameData::Get().three_hand_mode_setting = three;
    SolitaireBoard* board = Board();
    if (!board) return;
    // Compares with the mode the running deal was started in, not with the previous setting. In a
    // draw-three deal, flipping to true gives three = false and asks about a new deal; flipping
    // back gives three = true, which matches, so only the click sounds.
    if (three == board->solitaire_start.three_hand_mode_setting) {
        Click();
        return;
    }
    auto* message = MySceneManager::GetDefault()->Popup<MessageScene>("message_box_green_scene.prefab",
                                                                      SceneEffects::DownFadeInEffect, {}, {}, 0.8f);
    // The choice was stored above, so it stands even if the question cannot be shown.
    if (!message) return;
    message->StartMessage(Text("start_new_game_title"), Text("start_new_game_message"), Text("btn_new_deal"),
                          Text("btn_resume"), [](bool sure) {
                              MySceneManager::GetDefault()->Close(SceneEffects::DownFadeOutEffect, {}, {}, 0.8f);
                              // Declined: the game in play keeps its mode; the new one waits for the next deal.
                              if (sure) MySolitaireHelper::PlayNormalSoltaireLevel();
                          });
}

void SettingScene::AskQuit() {
    auto* message = MySceneManager::GetDefault()->Popup<MessageScene>("message_cancel_scene.prefab",
                                                                      SceneEffects::DownFadeInEffect, {}, {}, 0.8f);
    if (!message) return;
    engine::Handle<SettingScene> self(this);
    message->StartMessage(Text("quit_game_title"), Text("quit_game_message"), Text("btn_sure"), [self](bool sure) {
        MySceneManager::GetDefault()->Close(SceneEffects::DownFadeOutEffect, {}, {}, 0.8f);
        // The quit is delayed half a second on the settings screen itself, so that screen must
        // still exist when the answer arrives; otherwise nothing happens.
        if (sure && self) self->DelayDo(engine::Wait(0.5), [] { PlatformHelper::ApplicationQuit(); });
    });
}

}  // namespace cardeloom
