// Localised texts, the language choice, table cells and the platform tables.
#include "framework/LanguageConfig.h"
#include "framework/LocalizationHelper.h"
#include "framework/MultiLanguage.h"

#include "LoaderFixture.h"
#include "framework/PlatformHelper.h"
#include "framework/PlatformStringHelper.h"
#include "framework/StringExtension.h"

using namespace Corvinel::Localization;
using Corvinel::Extensions::StringExtension;
using Corvinel::Platform::PlatformHelper;
using Corvinel::Platform::PlatformStringHelper;

namespace {

class LocalizationTest : public LoaderFixture {
protected:
    // Called by the tests and not from SetUp, so that a test can first look at the state without
    // tables. The rows carry the edge cases: a number where text is expected, a value padded with
    // spaces, a key differing only in case, a row without a value and one with an extra cell.
    void LoadTexts() {
        ASSERT_TRUE(engine::AssetBundle::LoadFromMemory(
            Pack("config.assetbundle",
                 {{"assets/builds/config/languages.json",
                   R"({"Configs": [{"Title": "English", "FileName": "English", "FontName": "DejaVuSans"},
                              {"Title": "简体中文", "FileName": "ChineseSimplified", "FontName": "WenQuanYiMicroHei"}]})"},
                  {"assets/builds/localization/normal_regions/English.json",
                   R"({"language": "English", "CultureInfo": "en-US", "play_button": "Play", "odd": 5})"},
                  {"assets/builds/localization/normal_regions/ChineseSimplified.json",
                   R"({"language": "简体中文", "play_button": "开始"})"},
                  {"assets/builds/config/GooglePlay.csv",
                   "0,privacy_url,https://example.org/privacy\n7,store_url,  https://example.org/store  "
                   "\n8,Store_url,wrong\n"},
                  {"assets/builds/config/string_googleplay.csv",
                   "interstitial, unit-1 \nbroken\nrewardedAd,unit-2,extra\n"}})));
    }
};

TEST(StringExtensionTest, ReadSplitStringKeepsEmptyCellsAndTrims) {
    struct Case {
        const char* line;
        int dex;
        const char* cell;
    } cases[] = {{"k, v ,", 1, "v"},  {"k, v ,", 2, ""},  {"k, v ,", 3, ""},   {"a, b,,c", 0, "a"},
                 {"a, b,,c", 1, "b"}, {"a, b,,c", 2, ""}, {"a, b,,c", 3, "c"}, {"a, b,,c", 4, ""},
                 {"x,y\r", 1, "y"},   {"", 0, ""},        {"a,b", -1, ""}};
    for (auto& c : cases)
        EXPECT_EQ(StringExtension::ReadSplitString(c.line, c.dex, ','), c.cell) << c.line << " @" << c.dex;
    EXPECT_EQ(StringExtension::ReadSplitString("a|b", 1, '|'), "b");
}

TEST(StringExtensionTest, NumbersAndBase64) {
    EXPECT_EQ(StringExtension::ToLongString(1234567), "1,234,567");
    EXPECT_EQ(StringExtension::ToLongString(-1000), "-1,000");
    EXPECT_EQ(StringExtension::ToLongString(999), "999");
    // Lengths 0 to 3 go through each padding form: "a" needs two signs, "ab" one and "abc" none.
    // The last string adds multi-byte UTF-8.
    for (std::string s : {"", "a", "ab", "abc", "中文 ✓"})
        EXPECT_EQ(StringExtension::FromBase64(StringExtension::TOBase64(s)), s);
    EXPECT_EQ(StringExtension::TOBase64("ab"), "YWI=");
    // In turn: a length that is not a multiple of four, too much padding, characters outside the
    // alphabet, and padding before the end. Each must throw and not return partial data.
    for (const char* bad : {"abc", "a===", "!!!!", "YW=I"})
        EXPECT_THROW(StringExtension::FromBase64(bad), std::invalid_argument) << bad;
}

TEST_F(LocalizationTest, GetStringFallsBackToTheDefaultThenTheKey) {
    LoadTexts();
    auto texts = LocalizationHelper::Get();
    // An empty key gives an empty text even when a default is passed; the default serves only keys
    // that are not found.
    EXPECT_EQ(texts->GetString("", "x"), "");
    EXPECT_EQ(texts->GetString("missing_key"), "missing_key");
    EXPECT_EQ(texts->GetString("missing_key", "x"), "x");
    EXPECT_EQ(texts->GetString("play_button"), "Play");
    EXPECT_EQ(texts->GetString("odd", "d"), "");  // a member that is not text is an empty entry
    EXPECT_EQ(texts->GetCultureInfo(), "en-US");
    EXPECT_EQ(LocalizationHelper::Get("normal_regions"), texts);  // cached
    // A region without a file is empty and not cached.
    EXPECT_EQ(LocalizationHelper::Get("other_regions")->GetString("play_button"), "play_button");
    EXPECT_NE(LocalizationHelper::Get("other_regions"), LocalizationHelper::Get("other_regions"));
}

TEST_F(LocalizationTest, LanguageComesFromTheStoredChoiceThenTheDeviceThenEnglish) {
    LoadTexts();
    int cleared = 0;
    auto id = LocalizationHelper::onClear().AddListener([&] { ++cleared; });
    // Nothing is stored yet, so the device decides. Its name "Chinese" is mapped to the file name
    // "ChineseSimplified".
    LanguageConfig::SetDeviceLanguage("Chinese");
    EXPECT_EQ(LanguageConfig::GetLanguageFile(), "ChineseSimplified");
    EXPECT_EQ(LocalizationHelper::Get()->GetString("play_button"), "开始");
    // A stored language that the table does not list leads to English, not back to the device's
    // Chinese.
    engine::PlayerPrefs::SetString("Language", "Klingon");
    // The texts are cached, so a changed choice shows only after Clear. Without it the next Get
    // could still return the Chinese texts.
    LocalizationHelper::Clear();
    EXPECT_EQ(LanguageConfig::GetLanguageFile(), "English");
    EXPECT_EQ(LocalizationHelper::Get()->GetString("play_button"), "Play");
    // The stored choice holds the FileName from the language table, not its Title, and it outranks
    // the device language set next.
    engine::PlayerPrefs::SetString("Language", "ChineseSimplified");
    LanguageConfig::SetDeviceLanguage("French");
    LocalizationHelper::Clear();
    EXPECT_EQ(LocalizationHelper::Get()->GetString("play_button"), "开始");
    EXPECT_EQ(cleared, 2);
    // The listener holds a reference to a local counter, while the event outlives this test and
    // the next set-up calls Clear. It must be removed before the counter goes out of scope.
    LocalizationHelper::onClear().RemoveListener(id);

    MultiLanguage row;
    row.Set("英语", "Beginner");
    row.Set("简体中文", "新手");
    // The stored choice is "ChineseSimplified", yet the entry under "简体中文" is picked: rows are
    // keyed by the language's Title.
    EXPECT_EQ(row.multi_language().value_or(""), "新手");
    engine::PlayerPrefs::SetString("Language", "English");
    LocalizationHelper::Clear();
    EXPECT_EQ(row.multi_language().value_or(""), "Beginner");  // no "English" entry: the "英语" one
    MultiLanguage only;
    only.Set("Deutsch", "Anfänger");
    // The current language is English and the row has neither of its names, so the only entry is
    // used. A row without entries, below, gives no value at all.
    EXPECT_EQ(only.multi_language().value_or(""), "Anfänger");
    EXPECT_FALSE(MultiLanguage().multi_language());
}

TEST_F(LocalizationTest, PlatformTablesMatchKeysExactlyAndTrimValues) {
    EXPECT_FALSE(PlatformHelper::ReadConfig("store_url"));  // no table loaded yet
    LoadTexts();
    // Row 7 matches and loses the spaces around its value. Row 8 differs only in the capital S and
    // must not be taken. The lookup before loading found nothing, and that miss must not be
    // remembered.
    EXPECT_EQ(PlatformHelper::ReadConfig("store_url").value_or(""), "https://example.org/store");
    EXPECT_EQ(PlatformHelper::ReadConfig("privacy_url").value_or(""), "https://example.org/privacy");
    EXPECT_FALSE(PlatformHelper::ReadConfig("terms_url"));
    EXPECT_EQ(PlatformStringHelper::GetString("interstitial"), "unit-1");
    EXPECT_EQ(PlatformStringHelper::GetString("rewardedAd"), "unit-2");
    // A row without a value reads as an empty string here, whereas ReadConfig reports a key it
    // cannot find as an empty optional.
    EXPECT_EQ(PlatformStringHelper::GetString("broken"), "");
    EXPECT_EQ(PlatformHelper::GetBundleRootPath(), "Cardeloom-Coins-GooglePlay");
}

}  // namespace

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Label.h"
#include "framework/FrameworkComponents.h"
#include "framework/LocalizationLabel.h"

namespace {

TEST_F(LocalizationTest, LabelsFromPrefabsShowTheirKeysText) {
    LoadTexts();
    // The prefab names its components by type string, so both registrations must come before it is
    // instantiated.
    engine::RegisterEngineComponents();
    Corvinel::RegisterFrameworkComponents();
    // The LocalizationLabel sits on the root and the Label on its child, so the text has to reach
    // a label further down. The "?" shows whether it was replaced.
    auto prefab = engine::Prefab::FromBytes("p", R"({"name": "play_button", "components": [
        {"type": "LocalizationLabel", "key": "play_button"}], "children": [{"name": "label",
        "components": [{"type": "Label", "text": "?"}]}]})");
    engine::Node* root = engine::Instantiate(*prefab, nullptr);
    ASSERT_TRUE(root);
    harness->RunFrames(1);
    EXPECT_EQ(root->Find("label")->GetComponent<engine::Label>()->text, "Play");
    // Doubled braces are escapes for single ones: "{{0}}" becomes the literal "{0}" and not an
    // argument slot, and "}}x{{" becomes "}x{".
    EXPECT_EQ(LocalizationRoundLabel::FormatWithoutArguments("{{0}} of }}x{{"), "{0} of }x{");
}

}  // namespace
