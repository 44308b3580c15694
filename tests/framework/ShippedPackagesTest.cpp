// The packages the build ships, read the way the game reads them: start-up loads, every sound key, every
// language, a face prefab with its picture, and the platform table.
#include <cstdlib>

#include "LoaderFixture.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/ui/Graphic.h"
#include "framework/AudioHelper.h"
#include "framework/BundleHelper.h"
#include "framework/LoaderHelper.h"
#include "support/ShippedData.h"

using namespace Corvinel;

namespace {

// Loads the real packages through the game's own loader and checks that what the game looks up by
// key, language or path is there. SetUp points the bundle helper at the shipped folder, with a
// persist folder under the fixture's directory, and loads three named packages and then the
// default ones. Each test body therefore starts with those packages loaded, and the theme test
// adds one more on demand.
class ShippedPackagesTest : public LoaderFixture {
protected:
    std::string data;
    void SetUp() override {
        LoaderFixture::SetUp();
        data = cardeloom::testing::ShippedDataDir();
        // A fatal failure in SetUp makes gtest skip the test body, so absent data is reported here
        // and not as a load that never ends.
        ASSERT_TRUE(Helpers::FileHelper::Exists(data + "/" + root + "/common.assetbundle"))
            << "no packages in " << data;
        Helpers::BundleHelper::ConfigureFolders(data, (dir / "persist").string());
        Helpers::MyAudioHelper::Reset();
        bool loaded = false;
        // The calls are nested so that the default packages are requested only after these three
        // have been delivered.
        Helpers::LoaderHelper::Get()->LoadBundles(
            {"local.assetbundle", "config.assetbundle", "play_backgrounds_1.assetbundle"},
            [&] { Helpers::BundleHelper::LoadDefaultBundles([&] { loaded = true; }); });
        ASSERT_TRUE(Pump([&] { return loaded; }));
    }
};

TEST_F(ShippedPackagesTest, EverySoundKeyOfTheGameHasAClip) {
    const char* keys[] = {"button",      "move_card",          "dont_move_card", "ui_open",         "ui_close",
                          "add_exp",     "reward_baoxiang",    "fan_card",       "coin_shengcheng", "zhang",
                          "victory",     "victory_animation",  "use_magic_wand", "upgrade",         "unlock_card",
                          "send_card",   "quest_complete",     "open_chest",     "level_complete",  "get_star",
                          "daily_bonus", "challenge_complete", "buy_theme",      "wheel_tick"};
    auto& table = Helpers::MyAudioHelper::play_sounds();
    std::vector<std::string> all(std::begin(keys), std::end(keys));
    // Adds collect_a_card_1 to collect_a_card_10 to the 24 fixed keys, so 34 keys are checked.
    for (int i = 1; i <= 10; ++i) all.push_back("collect_a_card_" + std::to_string(i));
    for (auto& key : all) {
        // This check must be fatal, because at() throws on an absent key; a clip that fails to
        // load only marks its key and the loop goes on.
        ASSERT_TRUE(table.count(key)) << key;
        EXPECT_TRUE(Helpers::LoaderHelper::Get()->GetAsset<engine::AudioClip>(table.at(key))) << key;
    }
}

TEST_F(ShippedPackagesTest, EveryLanguageHasItsTextsAndTheCjkOneItsFont) {
    auto catalogue = Localization::LanguageConfig::GetLanguageConfig();
    ASSERT_TRUE(catalogue);
    ASSERT_GE(catalogue->Configs.size(), 4u);
    bool cjk = false;
    for (auto& language : catalogue->Configs) {
        engine::PlayerPrefs::SetString("Language", language.FileName);
        // Clear comes after the preference is set and before Get, so the texts are fetched for
        // this language and not kept from the previous turn.
        Localization::LocalizationHelper::Clear();
        auto texts = Localization::LocalizationHelper::Get();
        // A result equal to the key counts as a missing text.
        EXPECT_NE(texts->GetString("play_button"), "play_button") << language.FileName;
        EXPECT_NE(texts->GetString("string_move_hint"), "string_move_hint") << language.FileName;
        if (language.FileName == "ChineseSimplified") {
            cjk = true;
            EXPECT_EQ(language.FontName, "WenQuanYiMicroHei");
        }
    }
    // Without this flag a catalogue that lacks ChineseSimplified would pass with its font never
    // checked.
    EXPECT_TRUE(cjk);
    EXPECT_TRUE(Platform::PlatformHelper::ReadConfig("store_url").has_value());
    EXPECT_TRUE(Localization::ServerConfig::GetDefault().has_value());
}

TEST_F(ShippedPackagesTest, ThemePackagesLoadOnDemandAndFacesShowTheirPictures) {
    bool loaded = false;
    Helpers::BundleHelper::LoadDefaultBundles("poker_fronts_001.assetbundle", [&] { loaded = true; });
    ASSERT_TRUE(Pump([&] { return loaded; }));
    auto face = Helpers::LoaderHelper::Get()->GetAsset<engine::Prefab>(
        "Assets/Builds/themes/poker_fronts/001/prefabs/poker_1_1.prefab");
    ASSERT_TRUE(face);
    engine::Node* card = engine::Instantiate(*face, nullptr);
    ASSERT_TRUE(card);
    auto* image = card->GetComponentInChildren<engine::Image>(true);
    ASSERT_TRUE(image && image->sprite);
    // The exact pixel size shows that the sprite is tied to its real picture, which a non-null
    // pointer alone would not.
    EXPECT_EQ(image->sprite->textureWidth, 330);
    EXPECT_EQ(image->sprite->textureHeight, 458);
    EXPECT_TRUE(Helpers::LoaderHelper::Get()->GetAsset<engine::TextAsset>(
        "assets/builds/local/levels/solitaire_normal_data_1.csv"));
}

}  // namespace
