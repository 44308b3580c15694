// The settings, statistics and language screens over a game in play, tapped as a player taps them: switches
// that write through and act on the board, the draw-three question, the pages and the feedback mail, leaving,
// the statistics tabs and reset, and a language change that relabels what is on screen.
#include <vector>

#include "data/LanguageScene.h"
#include "data/StatisticsHelper.h"
#include "engine/device/Device.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "flow/FlowFixture.h"
#include "flow/SettingScene.h"
#include "framework/AudioHelper.h"
#include "framework/LanguageConfig.h"
#include "table/NextHideStack.h"

namespace {

using cardeloom::GameData;
using Corvinel::ScenesManager::MySceneManager;

// Each test opens the settings over a running game and checks a tap in up to three places: the
// switch or label on the screen, the stored record, and the board or device behind it. Calls that
// would leave the game, such as web pages, mail and moving to the back, are caught by hooks that
// write into opened and sent_back. Nodes are found by path on each call, because the screens close
// and reopen between steps.
class SettingScreensTest : public FlowFixture {
protected:
    std::vector<std::string> opened;
    int sent_back = 0;

    void SetUp() override {
        FlowFixture::SetUp();
        // Fixes the device language so that the expected labels do not depend on the machine that
        // runs the tests.
        Corvinel::Localization::LanguageConfig::SetDeviceLanguage("English");
        // The hook notes the address and returns true, as if it had been opened, so no browser or
        // mail program starts. Both hooks capture this, which is why TearDown must clear them
        // before the fixture is destroyed.
        engine::Device::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        engine::Device::SetMoveToBackHook([this] { ++sent_back; });
    }
    // Undoes SetUp in reverse: the hooks and the language are global and would otherwise reach
    // into the next test, and the base fixture goes last.
    void TearDown() override {
        engine::Device::SetUrlOpener(nullptr);
        engine::Device::SetMoveToBackHook(nullptr);
        Corvinel::Localization::LanguageConfig::SetDeviceLanguage("");
        FlowFixture::TearDown();
    }

    // Launches and opens the settings with the play screen's button, once the deal's greetings are over.
    void LaunchAndOpenSettings() {
        Launch();
        // Gives the greetings time to finish, so that none of them lies over the settings button
        // when it is tapped.
        harness->RunSeconds(3.5);
        OpenSettings();
    }
    void OpenSettings() {
        ASSERT_TRUE(harness->Tap(OnBoard("default_layouts/btn_settings")));
        ASSERT_TRUE(RunUntilShowing("setting_scene", 5)) << "no settings screen";
    }
    engine::Node* In(const std::string& scene, const std::string& inside) {
        return harness->Find(Path(scene, "main_canvas/root/" + inside));
    }
    engine::Node* Content(const std::string& child) {
        return In("setting_scene", "scroll_view/viewport/content/" + child);
    }
    engine::Toggle* Switch(const std::string& name) { return Content(name)->GetComponent<engine::Toggle>(); }
    // A missing node counts as a failed tap instead of a crash, and the clock runs on in either
    // case. The default settle time lets a screen react and finish moving; tests pass a shorter
    // one to look at a state before it passes, or a longer one for a closing dialog.
    bool Tap(engine::Node* node, double settle = 0.6) {
        bool ok = node && harness->Tap(node);
        harness->RunSeconds(settle);
        return ok;
    }
    engine::Node* OnBoard(const std::string& path) {
        return harness->Find(Play()->node()->Path() + "/main_canvas/root/solitaire_board/" + path);
    }
    // The marker text turns a missing node into a readable mismatch in the failure message.
    std::string Text(engine::Node* node) { return node ? node->GetComponent<engine::Label>()->text : "(missing)"; }
};

TEST_F(SettingScreensTest, SwitchesShowTheRecordAndWriteThroughAtOnce) {
    auto ads = std::make_shared<FakeAds>();
    // With no interstitial ready, none can come up between the taps on the switches.
    ads->interstitial_ready = false;
    cardeloom::GoogleAdHelper::SetProvider(ads->provider);
    LaunchAndOpenSettings();
    GameData& g = GameData::Get();
    // Four switches are on while their feature is off; the right hand's is on while it is on.
    EXPECT_FALSE(Switch("sound_setting")->isOn);
    // A fresh record has fast mode and draw three off, so these two inverted switches read on;
    // automatic hints are on, so that switch reads off.
    EXPECT_TRUE(Switch("fast_mode_setting")->isOn);
    EXPECT_TRUE(Switch("three_hand_mode_setting")->isOn);
    EXPECT_TRUE(Switch("right_hand_mode_setting")->isOn);
    EXPECT_FALSE(Switch("auto_hint_setting")->isOn);

    // The position is taken before the tap, as the comparison below needs the right-handed place.
    // Moving the stock to the left makes its x smaller.
    float stock_x = Board()->next_hide_stack->node()->position().x;
    ASSERT_TRUE(Tap(Content("right_hand_mode_setting")));
    EXPECT_FALSE(g.right_hand_mode_setting);
    EXPECT_LT(Board()->next_hide_stack->node()->position().x, stock_x) << "the stock moves to the left at once";

    ASSERT_TRUE(Tap(Content("fast_mode_setting")));
    // The tap turns the switch off and the feature on; the hint switch next goes the other way,
    // from off to on, and its feature ends up off.
    EXPECT_TRUE(g.fast_mode_setting);
    ASSERT_TRUE(Tap(Content("auto_hint_setting")));
    EXPECT_FALSE(g.auto_hint_setting);

    ASSERT_TRUE(Tap(Content("sound_setting")));
    EXPECT_TRUE(Corvinel::Helpers::AudioHelper::GetSound()->IsMuteVolume());
    EXPECT_TRUE(ads->provider->muted) << "muting the game mutes its advertisements";
    EXPECT_TRUE(Showing("setting_scene")) << "no switch closes the screen";
    // The second tap shows that the switch works in both directions and that the advertisements
    // are unmuted together with the game.
    ASSERT_TRUE(Tap(Content("sound_setting")));
    EXPECT_FALSE(Corvinel::Helpers::AudioHelper::GetSound()->IsMuteVolume());
    EXPECT_FALSE(ads->provider->muted);

    ASSERT_TRUE(Tap(In("setting_scene", "title_background/close_button")));
    EXPECT_TRUE(Play()->Available());
}

TEST_F(SettingScreensTest, DrawThreeAsksOnlyWhenItLeavesTheModeOfTheGameInPlay) {
    LaunchAndOpenSettings();
    // The pointer is kept so that a later comparison can tell whether the same board is still in
    // play after the question is declined.
    cardeloom::SolitaireBoard* board = Board();
    ASSERT_FALSE(board->solitaire_start.three_hand_mode_setting);

    ASSERT_TRUE(Tap(Content("three_hand_mode_setting")));
    // The setting is stored before the question is answered. Declining therefore leaves the
    // setting on while the current game goes on with draw one.
    EXPECT_TRUE(GameData::Get().three_hand_mode_setting);
    ASSERT_TRUE(RunUntilShowing("message_box_green_scene", 2)) << "leaving the game's mode asks about a new deal";
    ASSERT_TRUE(Tap(In("message_box_green_scene", "close_button"), 1));  // resume
    ASSERT_TRUE(RunUntilShowing("setting_scene", 2));
    EXPECT_EQ(Board(), board);
    EXPECT_FALSE(Board()->solitaire_start.three_hand_mode_setting) << "the game in play keeps its mode";

    // The question depends on the setting against the mode of the game in play, not on the tap
    // itself. The setting is on and the game is draw one, so this tap makes them agree again and
    // no dialog appears.
    ASSERT_TRUE(Tap(Content("three_hand_mode_setting")));  // back to the game's own mode: nothing to ask
    EXPECT_FALSE(GameData::Get().three_hand_mode_setting);
    EXPECT_TRUE(Showing("setting_scene"));

    ASSERT_TRUE(Tap(Content("three_hand_mode_setting")));
    ASSERT_TRUE(RunUntilShowing("message_box_green_scene", 2));
    // A short settle, because the new deal starts from this button and RunUntilPlayable does the
    // waiting.
    ASSERT_TRUE(Tap(In("message_box_green_scene", "sure_button"), 0.1));  // a new deal now
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_TRUE(Board()->solitaire_start.three_hand_mode_setting);
    // The count is 1 although the switch was turned on twice: what counts is the game dealt in
    // that mode.
    EXPECT_EQ(GameData::Get().three_play_count, 1);
}

TEST_F(SettingScreensTest, DailyChallengesHideTheDrawThreeSwitch) {
    Launch();
    cardeloom::SolitaireStart daily;
    daily.daily_challenges = true;
    // Both kinds are opened in one run, so the test shows the switch hidden for a daily game and
    // back for a normal one, not just missing in general.
    for (bool is_daily : {true, false}) {
        cardeloom::SolitaireStart start;
        start.daily_challenges = is_daily;
        // The screen is opened directly with a start of its own, which allows a daily game to be
        // described without playing one.
        ASSERT_NE(cardeloom::SettingScene::Open(start), nullptr);
        ASSERT_TRUE(RunUntilShowing("setting_scene", 5));
        EXPECT_EQ(Content("three_hand_mode_setting")->activeSelf(), !is_daily);
        // The spacing line goes and comes together with the switch it belongs to.
        EXPECT_EQ(Content("space_line_three_hand")->activeSelf(), !is_daily);
        EXPECT_TRUE(Content("right_hand_mode_setting")->activeSelf());
        ASSERT_TRUE(Tap(In("setting_scene", "title_background/close_button")));
    }
}

TEST_F(SettingScreensTest, PagesMailAndLeavingTheGame) {
    LaunchAndOpenSettings();
    ASSERT_TRUE(Tap(Content("privacy_button")));
    ASSERT_TRUE(Tap(Content("terms_button")));
    ASSERT_TRUE(Tap(Content("contact_us_button")));
    // Comparing the whole vector checks the order and the number as well: three taps give exactly
    // three addresses.
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "https://cardeloom.example.org/privacy", "https://cardeloom.example.org/terms",
                          "mailto:support@cardeloom.example.org?subject=Cardeloom_com.cardeloom.solitaire&body="}));

    ASSERT_TRUE(Tap(Content("quit_button")));
    ASSERT_TRUE(RunUntilShowing("message_cancel_scene", 2));
    ASSERT_TRUE(Tap(In("message_cancel_scene", "close_button"), 1));
    EXPECT_EQ(sent_back, 0);
    ASSERT_TRUE(RunUntilShowing("setting_scene", 2));
    ASSERT_TRUE(Tap(Content("quit_button")));
    ASSERT_TRUE(RunUntilShowing("message_cancel_scene", 2));
    // The game moves to the back half a second after the confirmation. The check after 0.3 seconds
    // must still see 0, and 0.4 more bring the total to 0.7, past the delay.
    ASSERT_TRUE(Tap(In("message_cancel_scene", "sure_button"), 0.3));
    EXPECT_EQ(sent_back, 0) << "half a second passes first";
    harness->RunSeconds(0.4);
    EXPECT_EQ(sent_back, 1);
    EXPECT_NE(Play(), nullptr) << "leaving sends the game back; it does not end it";
}

TEST_F(SettingScreensTest, TheRulesPagesFromTheSettingsComeBackToThem) {
    LaunchAndOpenSettings();
    ASSERT_TRUE(Tap(Content("tutorial_setting_button")));
    ASSERT_TRUE(RunUntilShowing("tutorial_scene", 3)) << "no rules pages";
    // Path gives an empty string when the scene is not open, so this asks for the settings to be
    // closed, not just covered.
    EXPECT_TRUE(Path("setting_scene", "").empty()) << "the settings close while the pages show";
    CloseRulesPages();
    EXPECT_TRUE(RunUntilShowing("setting_scene", 3)) << "closing the pages brings the settings back";
}

TEST_F(SettingScreensTest, StatisticsTabsRowsAndResetFromTheSettings) {
    LaunchAndOpenSettings();
    // Creates the records first, since the result of Find is dereferenced on the next line.
    cardeloom::StatisticsHelper::UpdateStatistics();
    cardeloom::StatisticsData& one = *cardeloom::StatisticsHelper::Find(1);
    // In order: style 1, 4 games, 3 wins, score 1450, best time 65, 88 moves, 400 seconds in total
    // and 7 lifetime wins. The screen must turn these into 01:05 for 65, 06:40 for 400 and 75.00%
    // for 3 of 4. The lifetime 7 differs from the 3 wins so that the reset can be seen to spare
    // it.
    one = {1, 4, 3, 1450, 65, 88, 400, 7};
    ASSERT_TRUE(Tap(Content("statistics_button")));
    ASSERT_TRUE(RunUntilShowing("statistics_scene", 3));
    // The lambdas look up the row on each call, so they stay usable after the screen was covered
    // by the question and shown again.
    auto row = [&](const std::string& name) { return In("statistics_scene", "statistics_background/" + name); };
    auto value = [&](const std::string& name) { return Text(row(name + "/number_label")); };
    auto selected = [&](const char* tab) {
        return In("statistics_scene", std::string(tab) + "/state_0")->activeSelf();
    };

    // The daily tab first: a fresh record shows dashes, crowns and trophies instead of moves and total time.
    EXPECT_TRUE(selected("total_btn"));
    // A count of games can be 0, but wins, time and rate have nothing to show without a game, so
    // they appear as dashes.
    EXPECT_EQ(value("total_play"), "0");
    EXPECT_EQ(value("total_win"), "--");
    EXPECT_EQ(value("play_time"), "--:--");
    EXPECT_EQ(value("win_rate"), "--%");
    EXPECT_EQ(value("crown_number"), "0");
    EXPECT_FALSE(row("play_moves")->activeSelf());
    EXPECT_TRUE(row("trophy_number")->activeSelf());

    ASSERT_TRUE(Tap(In("statistics_scene", "normall_btn"), 0.3));
    EXPECT_TRUE(selected("normall_btn"));
    EXPECT_FALSE(selected("total_btn"));
    EXPECT_EQ(value("total_win"), "3");
    EXPECT_EQ(value("play_score"), "1450");
    EXPECT_EQ(value("play_time"), "01:05");
    EXPECT_EQ(value("play_moves"), "88");
    EXPECT_EQ(value("total_times"), "06:40");
    EXPECT_EQ(value("win_rate"), "75.00%");
    EXPECT_FALSE(row("crown_number")->activeSelf());

    // Reset declined, then confirmed: only the shown kind is cleared, and its lifetime wins stay.
    ASSERT_TRUE(Tap(In("statistics_scene", "button_rest_data")));
    ASSERT_TRUE(RunUntilShowing("message_cancel_scene", 2));
    ASSERT_TRUE(Tap(In("message_cancel_scene", "close_button"), 1));
    // Declining must leave the record as it was; this is read from the data, as the screen is just
    // coming back.
    EXPECT_EQ(cardeloom::StatisticsHelper::Find(1)->win_number, 3);
    ASSERT_TRUE(RunUntilShowing("statistics_scene", 2));
    ASSERT_TRUE(Tap(In("statistics_scene", "button_rest_data")));
    ASSERT_TRUE(RunUntilShowing("message_cancel_scene", 2));
    ASSERT_TRUE(Tap(In("message_cancel_scene", "sure_button"), 1));
    ASSERT_TRUE(RunUntilShowing("statistics_scene", 2));
    EXPECT_EQ(value("total_play"), "0");
    EXPECT_EQ(value("total_win"), "--");
    // The reset clears the 3 wins shown on the tab but keeps the separate lifetime count of 7.
    EXPECT_EQ(cardeloom::StatisticsHelper::Find(1)->win_number_logic, 7);
    // The record of another kind still carries its own style number after the reset of style 1.
    EXPECT_EQ(cardeloom::StatisticsHelper::Find(3)->statistics_style, 3);

    ASSERT_TRUE(Tap(In("statistics_scene", "title_background/close_button")));
    EXPECT_TRUE(RunUntilShowing("setting_scene", 2)) << "closing the statistics brings the settings back";
}

TEST_F(SettingScreensTest, LanguageListStoresTheChoiceAndRelabelsAtOnce) {
    LaunchAndOpenSettings();
    // This pointer is used again after the language change. That works because the play screen
    // stays in place and its labels get new text, which is the behaviour under test.
    engine::Node* theme_label = OnBoard("layout_buttons/btn_theme/label");
    ASSERT_EQ(Text(theme_label), "Theme");
    EXPECT_EQ(Text(Content("languages_button/label")), "English");

    ASSERT_TRUE(Tap(Content("languages_button")));
    ASSERT_TRUE(RunUntilShowing("language_scene", 3));
    engine::Node* list = In("language_scene", "languages/viewport/content");
    auto catalogue = Corvinel::Localization::LanguageConfig::GetLanguageConfig();
    ASSERT_TRUE(catalogue);
    // The list holds one child besides the languages, at index 0, so the first language is found
    // at index 1.
    ASSERT_EQ(list->childCount(), catalogue->Configs.size() + 1);
    EXPECT_EQ(list->GetChild(1)->name(), "language_English") << "the current language heads the list";
    EXPECT_TRUE(list->GetChild(1)->Find("state_0")->activeSelf());
    for (const auto& entry : catalogue->Configs) {
        auto* title = list->Find("language_" + entry.FileName + "/title_label")->GetComponent<engine::Label>();
        EXPECT_EQ(title->text, entry.Title);
        EXPECT_EQ(title->font, entry.FontName) << "each language is written in its own font";
    }
    // Confirming without a choice stores the language that was current.
    ASSERT_TRUE(Tap(In("language_scene", "play_button")));
    EXPECT_EQ(engine::PlayerPrefs::GetString(cardeloom::LanguageScene::kStoreKey), "English");
    ASSERT_TRUE(RunUntilShowing("setting_scene", 2));

    ASSERT_TRUE(Tap(Content("languages_button")));
    ASSERT_TRUE(RunUntilShowing("language_scene", 3));
    list = In("language_scene", "languages/viewport/content");
    ASSERT_TRUE(Tap(list->Find("language_ChineseSimplified"), 0.2));
    EXPECT_TRUE(list->Find("language_ChineseSimplified/state_0")->activeSelf());
    EXPECT_FALSE(list->Find("language_English/state_0")->activeSelf());
    // The settle time is just 0.1 seconds because the new text is expected at once, not after the
    // screens have finished changing.
    ASSERT_TRUE(Tap(In("language_scene", "play_button"), 0.1));
    EXPECT_EQ(engine::PlayerPrefs::GetString(cardeloom::LanguageScene::kStoreKey), "ChineseSimplified");
    EXPECT_EQ(Text(theme_label), "主题") << "the play screen is relabelled without a restart";
    ASSERT_TRUE(RunUntilShowing("setting_scene", 2));
    EXPECT_EQ(Text(In("setting_scene", "title_background/title_label")), "设置");
    EXPECT_EQ(Text(Content("languages_button/label")), "简体中文");

    // Closing the list stores nothing.
    ASSERT_TRUE(Tap(Content("languages_button")));
    ASSERT_TRUE(RunUntilShowing("language_scene", 3));
    // French is chosen but not confirmed. The stored value must remain ChineseSimplified, which
    // shows that the play button writes the choice and the tap on a row does not.
    ASSERT_TRUE(Tap(In("language_scene", "languages/viewport/content/language_French"), 0.2));
    ASSERT_TRUE(Tap(In("language_scene", "title_background/close_button")));
    EXPECT_EQ(engine::PlayerPrefs::GetString(cardeloom::LanguageScene::kStoreKey), "ChineseSimplified");
    EXPECT_TRUE(RunUntilShowing("setting_scene", 2));
}

}  // namespace
