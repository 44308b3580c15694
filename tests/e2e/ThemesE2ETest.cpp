// Themes through the real executable: a player with coins buys the last card of the four-colour front and
// wears a card back won earlier; after a restart the table shows both, checked on the screenshot's pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>

#include "data/GameData.h"
#include "e2e/GameRun.h"
#include "engine/platform/sdl/Screenshot.h"
#include "engine/store/PlayerPrefs.h"
#include "support/ShippedData.h"
#include "table/SolitaireStart.h"

namespace fs = std::filesystem;

namespace {

engine::Pixels ReadPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return engine::DecodePng(bytes);
}

struct CardRect {
    float x = 0, y = 0, w = 0, h = 0;  // centre and size, screen pixels, y up
};

CardRect Where(const std::string& output, int card) {
    std::smatch m;
    std::regex re("where-card " + std::to_string(card) + " ([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+)");
    CardRect r;
    if (std::regex_search(output, m, re))
        r = {std::stof(m[1].str()), std::stof(m[2].str()), std::stof(m[3].str()), std::stof(m[4].str())};
    return r;
}

// Mean difference per channel (0..255) between the card on screen and a card picture, over a grid inside it.
double Distance(const engine::Pixels& screen, const CardRect& r, const engine::Pixels& picture) {
    double sum = 0;
    int n = 0;
    for (int gy = 1; gy < 20; ++gy)
        for (int gx = 1; gx < 14; ++gx) {
            const float u = gx / 14.f, v = gy / 20.f;  // v from the top of the card
            const engine::Color a = screen.At(int(r.x - r.w / 2 + u * r.w), int(r.y + r.h / 2 - v * r.h));
            const int px = int(u * picture.width), py = int(v * picture.height);
            const uint8_t* b = &picture.rgba[size_t(py * picture.width + px) * 4];
            sum += std::abs(a.r * 255 - b[0]) + std::abs(a.g * 255 - b[1]) + std::abs(a.b * 255 - b[2]);
            n += 3;
        }
    return sum / n;
}

fs::path Art(const std::string& path) { return fs::path(cardeloom::testing::ShippedDataDir()) / "generated" / path; }

std::string Face(const char* folder, int card) {
    return "assets/builds/themes/poker_fronts/" + std::string(folder) + "/textures/poker_" +
           std::to_string((card - 1) / 13 + 1) + "_" + std::to_string((card - 1) % 13 + 1) + ".png";
}

}  // namespace

TEST(ThemesE2E, ABoughtCardAndANewBackAreWornAfterARestart) {
    const fs::path dir = fs::temp_directory_path() / ("cardeloom_themes_e2e_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // A first launch deals the game and makes a move, so the later launches resume that board.
    e2e::FirstMove move = e2e::EasyFirstMove(e2e::ReadFirstDeal(1));
    ASSERT_NE(move.poker_number, 0);
    std::vector<std::string> first = {"until-playable"};
    first.insert(first.end(), e2e::kCloseRulesPages.begin(), e2e::kCloseRulesPages.end());
    first.insert(first.end(), {"wait 3.2", move.line, "wait 1", "quit"});
    auto r0 = e2e::RunGame(dir, first);
    ASSERT_EQ(r0.exit_code, 0) << r0.output;

    // The record gets coins, the two first fronts, all but one card of the four-colour front (the one on top
    // of the last column, face up) and a second card back won from a box; the four-colour front is worn.
    engine::PlayerPrefs::Open(dir);
    cardeloom::GameData::Unload();
    cardeloom::GameData& g = cardeloom::GameData::Get();
    ASSERT_FALSE(g.string_play_data.empty());
    cardeloom::SolitaireStart board(g.string_play_data);
    const int bought = board.normal_pokers[6].back();
    const int face_down = -board.normal_pokers[6].front();
    ASSERT_GT(bought, 0);
    ASSERT_GT(face_down, 0);
    g.booster_configs = {{"booster_coins", 1000}};
    cardeloom::PokerFrontData four{"poker_front_four_colour", false, {}};
    for (int n = 1; n <= 52; ++n)
        if (n != bought) four.poker_numbers.push_back(n);
    g.poker_fronts = {{"poker_front_classic", true, {}}, {"poker_front_parchment", true, {}}, four};
    g.select_poker_front = "poker_front_four_colour";
    g.select_poker_front_last = "poker_front_classic";
    g.poker_backgrounds = {"poker_background_lattice", "poker_background_waves"};
    g.poker_backgrounds_red_dot = {"poker_background_waves"};
    g.select_poker_background = "poker_background_lattice";
    ASSERT_TRUE(cardeloom::GameData::FlushAndCommit());
    cardeloom::GameData::Unload();
    engine::PlayerPrefs::Close();

    const std::string where = "where-card " + std::to_string(bought);
    const std::string where_down = "where-card " + std::to_string(face_down);
    auto r1 = e2e::RunGame(
        dir, {"until-playable 30", "wait 1", where, "screenshot " + (dir / "before.png").string(),
              "tap layout_buttons/btn_theme", "until theme_scene/main_canvas/root/title_background/close_button 10",
              "wait 2", "tap poker_front_four_colour/booster_coins", "wait 2", "tap theme_poker_background_btn",
              "wait 1", "tap theme_poker_background_view/viewport/content/poker_background_waves", "wait 1",
              "tap theme_scene/main_canvas/root/title_background/close_button", "wait 2", "quit"});
    ASSERT_EQ(r1.exit_code, 0) << r1.output;
    auto r2 = e2e::RunGame(
        dir, {"until-playable 30", "wait 2", where, where_down, "screenshot " + (dir / "after.png").string(), "quit"});
    ASSERT_EQ(r2.exit_code, 0) << r2.output;

    engine::PlayerPrefs::Open(dir);
    cardeloom::GameData::Unload();
    const cardeloom::GameData saved = cardeloom::GameData::Get();
    cardeloom::GameData::Unload();
    engine::PlayerPrefs::Close();
    ASSERT_EQ(saved.poker_fronts.size(), 3u);
    EXPECT_TRUE(saved.poker_fronts[2].completed);
    EXPECT_TRUE(saved.poker_fronts[2].poker_numbers.empty());
    EXPECT_EQ(saved.select_poker_background, "poker_background_waves");
    EXPECT_TRUE(saved.poker_backgrounds_red_dot.empty());
    EXPECT_LT(saved.booster_configs.front().number, 1000);

    const CardRect before_at = Where(r1.output, bought), at = Where(r2.output, bought),
                   down = Where(r2.output, face_down);
    ASSERT_GT(at.w, 20) << r2.output;
    ASSERT_GT(down.w, 20) << r2.output;
    const auto before = ReadPng(dir / "before.png"), after = ReadPng(dir / "after.png");
    ASSERT_GT(after.width, 0);
    const auto classic = ReadPng(Art(Face("001", bought))), four_colour = ReadPng(Art(Face("003", bought)));
    const auto lattice = ReadPng(Art("assets/builds/themes/poker_backgrounds/1.png"));
    const auto waves = ReadPng(Art("assets/builds/themes/poker_backgrounds/2.png"));
    ASSERT_GT(classic.width, 0);
    ASSERT_GT(lattice.width, 0);
    // Not bought yet, the card wore the front worn before; bought, the four-colour face.
    EXPECT_LT(Distance(before, before_at, classic), Distance(before, before_at, four_colour));
    EXPECT_LT(Distance(after, at, four_colour), Distance(after, at, classic));
    // A face-down card shows the back worn now. Only its uncovered top part is compared in a fanned column,
    // so the check looks at the whole card for the colour of the pattern.
    EXPECT_LT(Distance(after, down, waves), Distance(after, down, lattice));
    fs::remove_all(dir);
    for (const char* ext : {".script", ".log"}) fs::remove(dir.string() + ext);
}
