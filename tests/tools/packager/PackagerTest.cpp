// The package builder on a small source tree: each kind of broken input fails with a clear line, and a good tree
// gives packages the loader reads, a manifest with their hashes and the shipped-file lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Packager.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Assets.h"

namespace fs = std::filesystem;

namespace {

// Builds a small but complete source tree on disk for every test, runs the packager on it and
// looks at the problems or packages that come out. SetUp writes a tree that must pass all checks,
// with Put creating each file below dir and options pointing at its folders. One test then damages
// a single file at a time and reads the lines from Problems; the other writes the packages and
// opens them again with the engine's loader. The files refer to each other by name, path and text
// key, so a change to one in SetUp can break the clean baseline both tests start from.
class PackagerTest : public ::testing::Test {
protected:
    // The test's name is part of the folder, so the two tests do not share a tree when they run at
    // the same time.
    fs::path dir = fs::temp_directory_path() /
                   ("cardeloom_packager_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    packager::Options options;

    void SetUp() override {
        // Clears what an interrupted run may have left, since stray files would be gathered along
        // with the new ones.
        fs::remove_all(dir);
        options = {};
        options.repo = (dir / "repo").string();
        options.generated = (dir / "gen").string();
        options.out = (dir / "out").string();
        options.sources = (dir / "repo/src").string();
        options.component_types = (dir / "component_types.txt").string();
        // The path of nine_slice.csv matches both the skip rule and the common rule; the second
        // test expects it to be absent from the common package. The value of root names the output
        // folder and the manifest package, Root.assetbundle.
        Put("repo/assets/packages.json", R"({"root": "Root", "shipped_only": ["local.assetbundle"], "rules": [
            {"match": "/nine_slice\\.csv$", "skip": true},
            {"match": "^assets/builds/local/", "package": "local.assetbundle"},
            {"match": "^assets/builds/config/", "package": "config.assetbundle"},
            {"match": "^assets/builds/common/", "package": "common.assetbundle"}]})");
        // Image and Label are used by the prefab below and pass without being listed here, while
        // LocalizationLabel needs this line: the case that replaces it with SceneSound expects an
        // unknown type.
        Put("component_types.txt", "LocalizationLabel\n");
        Put("repo/assets/fonts.csv", "DejaVuSans,/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\n");
        // Problem lines name a language by its FileName, so the second entry is reported as
        // German, not Deutsch.
        Put("repo/assets/builds/config/languages.json",
            R"({"Configs": [{"Title": "English", "FileName": "English", "FontName": "DejaVuSans"},
                            {"Title": "Deutsch", "FileName": "German", "FontName": "DejaVuSans"}]})");
        // Both languages hold the same two keys. The prefab's label uses ok; Screen.cpp and
        // kinds.csv use play_button.
        Put("repo/assets/builds/config/normal_regions/English.json", R"({"play_button": "Play", "ok": "OK"})");
        Put("repo/assets/builds/config/normal_regions/German.json", R"({"play_button": "Spielen", "ok": "OK"})");
        Put("repo/assets/builds/local/levels/a.csv", "1,2,3\n");
        // The explicit length of 24 is needed because the text contains zero bytes and would
        // otherwise end at the first one. It covers the 8-byte signature, the chunk length, the
        // IHDR tag, and a width and height of 16; no pixel data follows.
        Put("gen/assets/builds/common/textures/ui/panel.png",
            std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10", 24));
        // The four different border values make a swapped side visible; the left one, 4, is looked
        // up again in the written package.
        Put("gen/assets/builds/common/textures/ui/nine_slice.csv", "# file,left,top,right,bottom\npanel.png,4,5,6,7\n");
        Put("gen/assets/builds/common/prefabs/panel.prefab",
            R"({"name": "panel", "components": [{"type": "Image", "sprite": "assets/builds/common/textures/ui/panel.png"}],
                "children": [{"name": "label", "components": [{"type": "Label", "font": "DejaVuSans"},
                                                              {"type": "LocalizationLabel", "key": "ok"}]}]})");
        // Only the free call Text("play_button") is a text key. The member call must be ignored:
        // no language has not_a_key, so counting it would fail the clean baseline.
        Put("repo/src/flow/Screen.cpp", R"(auto t = Text("play_button"); auto u = label.Text("not_a_key");)");
        Put("repo/assets/builds/config/kinds.csv", "kind,target\nplay_button,2\n");
        // Lines count from 1 and columns from 0, so 2,2,0 picks play_button from the row below the
        // header of kinds.csv.
        Put("repo/assets/text_key_columns.csv",
            "# table,first line,last line,column\nassets/builds/config/kinds.csv,2,2,0\n");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Replaces a file that already exists. Binary mode keeps the bytes as given, and the temporary
    // stream closes at the end of the statement, so the packager can read the file at once.
    void Put(const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel, std::ios::binary) << text;
    }
    // Runs the three checks even when Gather has already reported something, so one call returns
    // the problems of every stage, those of Gather first.
    std::vector<std::string> Problems() {
        packager::Inputs in;
        auto problems = packager::Gather(options, in);
        for (auto* check : {&packager::CheckPrefabs, &packager::CheckTexts, &packager::CheckSounds})
            for (auto& p : check(in)) problems.push_back(p);
        return problems;
    }
    // An empty list gives an empty string, so comparing with "" prints the whole list when a test
    // fails.
    static std::string Joined(const std::vector<std::string>& v) {
        std::string s;
        for (auto& p : v) s += p + "\n";
        return s;
    }
};

TEST_F(PackagerTest, BrokenInputsFailWithALineNamingTheFault) {
    // The untouched tree must be free of problems, or a line found below could not be put down to
    // the damaged file.
    ASSERT_EQ(Joined(Problems()), "");
    // The problem is matched as a part of the joined output, so a case may cause further lines as
    // well.
    struct Case {
        const char* file;
        const char* text;
        const char* problem;
    } cases[] = {
        {"gen/assets/builds/common/prefabs/bad.prefab", R"({"name": "b", "components": [{"type": "Wobbler"}]})",
         "bad.prefab at \"\": unknown component type \"Wobbler\""},
        {"gen/assets/builds/common/prefabs/bad.prefab", R"({"components": [{"type": "Image", "sprite": "gone.png"}]})",
         "names missing sprite \"gone.png\""},
        {"gen/assets/builds/common/prefabs/bad.prefab", R"({"components": [{"type": "Label", "font": "Comic"}]})",
         "unknown font \"Comic\""},
        {"gen/assets/builds/common/prefabs/bad.prefab",
         R"({"children": [{"name": "x"}, {"name": "y"}, {"name": "x"}]})", "duplicate path \"x\""},
        {"gen/assets/builds/common/prefabs/bad.prefab", R"({"children": [{"prefab": "nowhere.prefab"}]})",
         "nested prefab \"nowhere.prefab\" is in no package"},
        {"gen/assets/builds/common/prefabs/bad.prefab", "{not json", "bad.prefab: not valid JSON"},
        {"gen/assets/builds/common/prefabs/bad.prefab",
         R"({"components": [{"type": "LocalizationLabel", "key": "only_in_code_of_nobody"}]})",
         "language German lacks key \"only_in_code_of_nobody\""},
        {"repo/src/flow/Other.cpp", R"(label->SetText(Text( "missing_everywhere", {n}));)",
         "language English lacks key \"missing_everywhere\" (used by flow/Other.cpp)"},
        {"repo/src/flow/Other.cpp", R"(const char* keys[] = {TextKey("picked_later")};)",
         "language English lacks key \"picked_later\" (used by flow/Other.cpp)"},
        {"repo/assets/builds/config/kinds.csv", "kind,target\nwin_nothing,2\n",
         "language English lacks key \"win_nothing\" (used by assets/builds/config/kinds.csv line 2)"},
        {"repo/assets/text_key_columns.csv", "assets/builds/config/kinds.csv,2,2,0,_one\n",
         "language English lacks key \"play_button_one\" (used by assets/builds/config/kinds.csv line 2)"},
        {"repo/assets/text_key_columns.csv", "assets/builds/config/kinds.csv,2,3,0\n",
         "assets/builds/config/kinds.csv line 3 has no text key in column 0"},
        {"repo/assets/text_key_columns.csv", "assets/builds/config/gone.csv,2,2,0\n",
         "text_key_columns.csv: \"assets/builds/config/gone.csv,2,2,0\" names no table, lines and column"},
        {"component_types.txt", "SceneSound\n", "unknown component type \"LocalizationLabel\""},
        {"repo/assets/builds/config/normal_regions/English.json",
         R"({"play_button": "Play", "ok": "OK", "bye": "Bye"})", "language German lacks key \"bye\" that English has"},
        {"repo/assets/builds/elsewhere/x.txt", "x",
         "no package rule in assets/packages.json takes assets/builds/elsewhere/x.txt"},
        {"gen/assets/builds/local/levels/a.csv", "dup", "duplicate asset path: assets/builds/local/levels/a.csv"},
        {"repo/assets/builds/config/sounds.csv", "1,button,assets/builds/common/sounds/button.wav\n",
         "sound asset \"assets/builds/common/sounds/button.wav\" is in no package"},
    };
    // SetUp does not run between cases, so each one saves the file it replaces and puts it back.
    // The expectation is not fatal, which lets the restoring step run after a mismatch too.
    for (auto& c : cases) {
        fs::path p = dir / c.file;
        std::string before;
        if (fs::exists(p)) {
            std::ifstream in(p, std::ios::binary);
            before.assign(std::istreambuf_iterator<char>(in), {});
        }
        Put(c.file, c.text);
        std::string got = Joined(Problems());
        EXPECT_NE(got.find(c.problem), std::string::npos) << "expected: " << c.problem << "\ngot:\n" << got;
        // An empty before means the file was not there, as with bad.prefab, and it is removed
        // again. A case that replaced an existing empty file would delete it here.
        if (before.empty()) fs::remove(p);
        else Put(c.file, before);
    }
}

TEST_F(PackagerTest, WritesLoadablePackagesTheManifestAndTheShippedLists) {
    packager::Inputs in;
    ASSERT_EQ(Joined(packager::Gather(options, in)), "");
    size_t total = 0, count = 0;
    ASSERT_EQ(Joined(packager::Write(options, in, total, count)), "");
    EXPECT_EQ(count, 4u);  // local, config, common and the manifest package
    // Package files lie in a folder named after root, below the output folder.
    auto read = [&](const std::string& name) {
        std::ifstream f(dir / "out/Root" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    std::string err;
    auto common = engine::AssetBundle::Open(read("common.assetbundle"), "", &err);
    ASSERT_TRUE(common) << err;
    EXPECT_EQ(common->name(), "common.assetbundle");
    EXPECT_TRUE(common->ResolveName("panel.prefab"));
    // The row for panel.png in nine_slice.csv arrives as an extra asset, named after the image
    // with .border added.
    EXPECT_NE(common->RawBytes("assets/builds/common/textures/ui/panel.png.border")->find("\"left\": 4"),
              std::string::npos);
    EXPECT_FALSE(common->ResolveName("nine_slice.csv"));

    auto manifest_package = engine::AssetBundle::Open(read("Root.assetbundle"), "", &err);
    ASSERT_TRUE(manifest_package) << err;
    auto manifest = manifest_package->LoadAsset<engine::AssetBundleManifest>("assetbundlemanifest");
    ASSERT_TRUE(manifest);
    // The manifest lists three names while count is 4, because it leaves out the package that
    // carries it.
    EXPECT_EQ(manifest->GetAllAssetBundles(),
              (std::vector<std::string>{"common.assetbundle", "config.assetbundle", "local.assetbundle"}));
    // Builds the same package by hand from the one file under local, so the hash in the manifest
    // is checked against the content and not against a stored number.
    engine::AssetBundleWriter local("local.assetbundle");
    local.Add("assets/builds/local/levels/a.csv", "1,2,3\n");
    EXPECT_EQ(manifest->GetAssetBundleHash("local.assetbundle"), local.ContentHash());

    std::ifstream lists(dir / "out/Resources/builds_local.txt");
    std::string line;
    std::getline(lists, line);
    EXPECT_EQ(line, "Root/local.assetbundle");

    // A second run with the same sources writes the same bytes.
    std::string before = read("common.assetbundle");
    // Fresh Inputs keep the first run's gathered files out of the second, which overwrites the
    // same output folder; before holds the earlier bytes in memory.
    packager::Inputs again;
    packager::Gather(options, again);
    packager::Write(options, again, total, count);
    EXPECT_EQ(read("common.assetbundle"), before);
}

}  // namespace
