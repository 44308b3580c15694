// Asset lookup by name, the built-in fallback, path comparison, and the shipped-file lists.
#include "framework/LoaderHelper.h"

#include "LoaderFixture.h"
#include "framework/BundleHelper.h"

using namespace Corvinel::Helpers;

namespace {

// Turns asset names into loaded assets and checks the rules on the way: how two paths are
// compared, which packages a lookup searches, and when a built-in resource answers instead.
// Lookups work on what is loaded at that moment, so the tests pack or ship packages and register
// built-in texts before they query. The shipped lists are read from text resources, which is why
// their helper is reset after those texts change. Loading a shipped package takes several frames,
// so the last test pumps frames until its callback has run.
class LoaderHelperTest : public LoaderFixture {};

// The shorter path must equal the tail of the longer one, starting at a folder boundary and
// ignoring case. Either argument may be the shorter one, and two empty names count as the same.
TEST(FileHelperTest, IsSameFileMatchesWholeTrailingPathParts) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"A/B.assetbundle", "b.assetbundle", true},
        {"a/b/c.assetbundle", "b/c.assetbundle", true},
        {"c.assetbundle", "a/b/c.assetbundle", true},
        {"x/c.txt", "y/c.txt", false},
        {"ab/c.txt", "b/c.txt", false},  // "b" is not a whole folder name of "ab"
        {"a/c.txt", "a/c.txt.bak", false},
        {"Same", "Same", true},
        {"", "", true},
    };
    for (auto& c : cases) EXPECT_EQ(FileHelper::IsSameFile(c.a, c.b), c.same) << c.a << " vs " << c.b;
    // The extension is cut from the last path part and the folders stay. In "a.b/c" the dot
    // belongs to a folder, so nothing is cut.
    EXPECT_EQ(FileHelper::GetFileNameWithoutExtension("a.b/c/d.json"), "a.b/c/d");
    EXPECT_EQ(FileHelper::GetFileNameWithoutExtension("a.b/c"), "a.b/c");
}

TEST_F(LoaderHelperTest, GetAssetNameFormsAndTheBuiltInFallback) {
    ASSERT_TRUE(engine::AssetBundle::LoadFromMemory(
        Pack("common.assetbundle", {{"assets/builds/common/prefabs/setting_scene.prefab", R"({"name": "setting"})"},
                                    {"assets/builds/common/normal_regions/English.json", R"({"k": "v"})"}})));
    // Built-in texts are registered without "Resources/" and without an extension. The lookups
    // below reach this entry because "Assets/Game/Resources/config/a.txt" is reduced to
    // "config/a".
    engine::Resources::Add("config/a", "built in");
    auto* loader = LoaderHelper::Get();
    auto scene = loader->GetAsset<engine::Prefab>("setting_scene");
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->root()["name"], "setting");
    // An empty name finds nothing, although a package with a text asset is loaded.
    EXPECT_FALSE(loader->GetAsset<engine::TextAsset>(""));
    auto fallback = loader->GetAsset<engine::TextAsset>("Resources/config/a.json");
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->text(), "built in");
    EXPECT_EQ(loader->GetAsset<engine::TextAsset>("Assets/Game/Resources/config/a.txt")->text(), "built in");
    // Only the broad lookup finds a file by a partial folder path.
    EXPECT_FALSE(loader->GetAsset<engine::TextAsset>("normal_regions/English.json"));
    EXPECT_TRUE(loader->GetAssetByBroad<engine::TextAsset>("normal_regions/English.json"));
    // Giving a package list also permits partial folder paths, but limits the search to those
    // packages. The next line fails because config.assetbundle does not hold the file.
    EXPECT_TRUE(loader->GetAsset<engine::TextAsset>({"common.assetbundle"}, "normal_regions/English.json"));
    EXPECT_FALSE(loader->GetAsset<engine::TextAsset>({"config.assetbundle"}, "normal_regions/English.json"));
    EXPECT_TRUE(loader->IsAssetInMemory("setting_scene.prefab"));
    EXPECT_TRUE(loader->IsAssetInMemory("Resources/config/a"));
    EXPECT_FALSE(loader->IsAssetInMemory("nothing.png"));
    // The first name was not loaded; it must not keep common.assetbundle from being unloaded.
    loader->UnloadAssetBundles({"x.assetbundle", "common.assetbundle"}, true);
    EXPECT_FALSE(loader->GetAsset<engine::Prefab>("setting_scene"));
}

TEST_F(LoaderHelperTest, ShippedListsAreTrimmedAndNormalised) {
    // Mixes padding, doubled backslashes, doubled slashes, a carriage return and blank lines. Two
    // clean entries with single forward slashes must remain, in their original order.
    engine::Resources::Add(
        "builds_local",
        " Cardeloom-Coins-GooglePlay\\\\local.assetbundle \r\n\n\nCardeloom-Coins-GooglePlay//config.assetbundle\n");
    engine::Resources::Add("builds_files_both", "Cardeloom-Coins-GooglePlay/common.assetbundle\n");
    StreamAssetHelper::Reset();
    auto* s = StreamAssetHelper::Get();
    EXPECT_EQ(s->builds_local, (std::vector<std::string>{"Cardeloom-Coins-GooglePlay/local.assetbundle",
                                                         "Cardeloom-Coins-GooglePlay/config.assetbundle"}));
    EXPECT_TRUE(s->IsAtLocal("Cardeloom-Coins-GooglePlay/local.assetbundle"));
    EXPECT_FALSE(s->IsAtLocal("Cardeloom-Coins-GooglePlay/common.assetbundle"));
    EXPECT_TRUE(s->IsAtBoth("Cardeloom-Coins-GooglePlay/common.assetbundle"));
    EXPECT_TRUE(s->IsAtBoth("Cardeloom-Coins-GooglePlay.assetbundle"));  // the manifest package
    // BundleHelper takes the bare package name and finds it under the platform folder, while the
    // lists hold full relative paths.
    EXPECT_TRUE(BundleHelper::IsAtLocal("config.assetbundle"));
    EXPECT_FALSE(BundleHelper::IsAtLocal("poker_fronts_009.assetbundle"));
}

TEST_F(LoaderHelperTest, DefaultPackagesLoadWhenShippedAndCallBackAtOnceOtherwise) {
    bool called = false;
    BundleHelper::LoadDefaultBundles("poker_fronts_009.assetbundle", [&] { called = true; });
    EXPECT_TRUE(called);  // not on the device: at once, nothing downloaded
    EXPECT_TRUE(server.asked.empty());
    Ship("common.assetbundle", {{"c.txt", "c"}}, false);
    called = false;
    BundleHelper::LoadDefaultBundles([&] { called = true; });
    // A shipped package is not loaded inside the call itself, so callers can't use its assets
    // until the callback.
    EXPECT_FALSE(called);
    ASSERT_TRUE(Pump([&] { return called; }));
    EXPECT_TRUE(LoaderHelper::Get()->GetAsset<engine::TextAsset>("c.txt"));
}

}  // namespace
