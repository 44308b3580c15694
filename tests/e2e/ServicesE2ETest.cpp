// The online services through the real program: an updated package fetched from tools/contentserver on
// 127.0.0.1 shows its changed text after a relaunch, and a rewarded house promotion watched to the end pays
// the play screen's free coins.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ContentServer.h"
#include "data/GameData.h"
#include "e2e/GameRun.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/store/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
const std::string kRoot = "Cardeloom-Coins-GooglePlay";

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
void WriteFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

class ServicesE2E : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("cardeloom_e2e_services_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }
    static fs::path Shipped() { return fs::path(CARDELOOM_TEST_DATA_DIR) / kRoot; }

    // The shipped packages, with config.assetbundle's English "Hint" changed to text, and a manifest that says so.
    void ServeUpdatedConfig(const fs::path& served, const std::string& text) {
        fs::create_directories(served / kRoot);
        for (auto& e : fs::directory_iterator(Shipped())) fs::copy_file(e.path(), served / kRoot / e.path().filename());
        std::string error;
        auto config =
            engine::AssetBundle::Open(ReadFile(Shipped() / "config.assetbundle"), "config.assetbundle", &error);
        ASSERT_TRUE(config) << error;
        engine::AssetBundleWriter writer("config.assetbundle");
        for (auto& name : config->GetAllAssetNames()) {
            std::string bytes = *config->RawBytes(name);
            if (name.find("normal_regions/English.json") != std::string::npos) {
                auto at = bytes.find("\"play_btn_hint\": \"Hint\"");
                ASSERT_NE(at, std::string::npos);
                bytes.replace(at, 23, "\"play_btn_hint\": \"" + text + "\"");
            }
            writer.Add(name, bytes);
        }
        WriteFile(served / kRoot / "config.assetbundle", writer.Write());

        std::string manifest_name = kRoot + ".assetbundle";
        auto shipped = engine::AssetBundle::Open(ReadFile(Shipped() / manifest_name), manifest_name, &error);
        ASSERT_TRUE(shipped) << error;
        auto manifest = shipped->LoadAsset<engine::AssetBundleManifest>("assetbundlemanifest");
        ASSERT_TRUE(manifest);
        std::vector<std::pair<std::string, engine::Hash128>> bundles;
        for (auto& n : manifest->GetAllAssetBundles())
            bundles.emplace_back(n, n == "config.assetbundle" ? writer.ContentHash() : manifest->GetAssetBundleHash(n));
        engine::AssetBundleWriter m(manifest_name);
        m.Add("assetbundlemanifest", engine::AssetBundleManifest::Write(bundles));
        WriteFile(served / kRoot / manifest_name, m.Write());
    }
};

TEST_F(ServicesE2E, AnUpdatedPackageFromTheContentServerShowsItsTextAfterARelaunch) {
    ServeUpdatedConfig(dir / "served", "Clue");
    contentserver::ContentServer server({dir / "served", dir / "rows.sqlite3", {}});
    ASSERT_GT(server.Start(), 0);

    // The refresh runs five seconds after the loading screen; the rules pages of a first game wait meanwhile.
    std::vector<std::string> first = {"until-playable", "wait 20"};
    first.insert(first.end(), e2e::kCloseRulesPages.begin(), e2e::kCloseRulesPages.end());
    first.insert(first.end(), {"wait 2", "quit"});
    e2e::RunResult r = e2e::RunGame(dir / "data", first, {"--content-server", server.BaseUrl()});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    bool asked = false;
    for (auto& l : server.Lookups()) asked = asked || l.path == kRoot + "/config.assetbundle";
    ASSERT_TRUE(asked) << "the game never asked for the changed package\n" << r.output;
    server.Stop();

    // The downloaded copy wins over the shipped one, with or without the server.
    r = e2e::RunGame(dir / "data", {"until-playable", "wait 3", "expect-label layout_buttons/btn_hint/label Clue",
                                    "screenshot " + (dir / "updated.png").string(), "quit"});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_TRUE(fs::exists(dir / "updated.png"));
}

TEST_F(ServicesE2E, ARewardedHousePromotionWatchedToTheEndPaysTheFreeCoins) {
    e2e::RunResult r = e2e::RunGame(dir, [] {
        std::vector<std::string> s = {"until-playable"};
        s.insert(s.end(), e2e::kCloseRulesPages.begin(), e2e::kCloseRulesPages.end());
        s.insert(s.end(), {"wait 2", "quit"});
        return s;
    }());
    ASSERT_EQ(r.exit_code, 0) << r.output;
    // A regular player: the play screen offers free coins for a video from the third win on.
    engine::PlayerPrefs::Open(dir);
    cardeloom::GameData::Unload();
    for (auto& s : cardeloom::GameData::Get().statistics_datas) s.win_number_logic = 3, s.win_number = 3;
    ASSERT_TRUE(cardeloom::GameData::FlushAndCommit());
    cardeloom::GameData::Unload();
    engine::PlayerPrefs::Close();

    // The same start twice: once the promotion is watched to the end, once it is closed early. Whatever else
    // the start pays (a daily bonus), only the first run pays the free coins too.
    fs::copy(dir, dir.string() + "_early", fs::copy_options::recursive);
    auto watch = [](const fs::path& data, double seconds) {
        return e2e::RunGame(
            data,
            {"until-playable", "until layout_buttons/watch_video_button 90", "wait 1",
             "tap layout_buttons/watch_video_button", "until HousePromotion/panel/close_button 10",
             "wait " + std::to_string(seconds), "tap HousePromotion/panel/close_button", "wait 5", "quit"},
            {}, true);
    };
    auto coins = [](const fs::path& data) {
        engine::PlayerPrefs::Open(data);
        cardeloom::GameData::Unload();
        int n = 0;
        for (auto& b : cardeloom::GameData::Get().booster_configs) n += b.booster == "booster_coins" ? b.number : 0;
        cardeloom::GameData::Unload();
        engine::PlayerPrefs::Close();
        return n;
    };
    r = watch(dir, 6);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    e2e::RunResult early = watch(dir.string() + "_early", 2);
    ASSERT_EQ(early.exit_code, 0) << early.output;
    // The video pays 200; a daily mission for watching one may pay on top.
    EXPECT_GE(coins(dir) - coins(dir.string() + "_early"), 200) << r.output;
    fs::remove_all(dir.string() + "_early");
}

}  // namespace
