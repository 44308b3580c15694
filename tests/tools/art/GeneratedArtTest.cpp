// The art generator writes every picture and prefab the game names, at the right sizes, shaped like cards,
// and the same bytes on every run.
#include <cairo.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tools/art/GeneratedOutput.h"

namespace {

using art_test::Out;
using art_test::ReadFile;
namespace fs = std::filesystem;

// Checks what the art generators wrote by opening the results from disk. The picture tests load
// each PNG through cairo into a holder that owns the surface for its scope, and ask whether
// loading worked before they read sizes or pixels. The prefab and table tests follow the names
// inside the generated JSON and CSV to the files they point at. The last test compares the output
// folders of two runs, file by file.
struct Png {
    // Cairo returns a surface in an error state rather than null when the file can't be read, so
    // the destructor can release it either way and ok() tells the two apart.
    explicit Png(const fs::path& path) : s(cairo_image_surface_create_from_png(path.string().c_str())) {}
    ~Png() { cairo_surface_destroy(s); }
    bool ok() const { return cairo_surface_status(s) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(s); }
    int height() const { return cairo_image_surface_get_height(s); }
    // Rows are stepped by the stride because cairo may pad them. A pixel is one 32-bit word in
    // native byte order with alpha in its top byte, so 0xFF000000 gives 255 on any machine. The
    // caller keeps x and y inside the picture.
    int Alpha(int x, int y) const {
        const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        return static_cast<int>(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
    }
    cairo_surface_t* s;
};

// Maps card numbers 1 to 52 to a suit and a rank that both start at 1. Taking one off first keeps
// the kings in their suit: 13 gives poker_1_13, 14 gives poker_2_1 and 52 gives poker_4_13.
std::string FaceName(int n) {
    return "poker_" + std::to_string((n - 1) / 13 + 1) + "_" + std::to_string((n - 1) % 13 + 1);
}

const char* const kThemes[] = {"001", "002"};

TEST(GeneratedArt, PicturesExistAtTheirSizes) {
    // Stops here with one clear message instead of a failure about the first picture.
    ASSERT_TRUE(fs::exists(Out())) << "the generators failed to run";
    struct Expect {
        std::string path;
        int w, h;
    };
    // The paths are spelled exactly as they are looked up. Some begin with Assets/Builds and
    // others with assets/builds, which are different folders on a case-sensitive file system, so
    // the spelling must not be evened out.
    std::vector<Expect> expected = {
        {"assets/builds/common/textures/play_solitaire/poker_1.png", 330, 458},
        {"assets/builds/common/textures/play_solitaire/poker_2.png", 330, 458},
        {"assets/builds/common/textures/play_solitaire/collect_empty.png", 330, 458},
        {"assets/builds/common/textures/play_solitaire/normal_empty.png", 330, 458},
        {"Assets/Builds/common/textures/play_tutorial/dian1.png", 32, 32},
        {"Assets/Builds/common/textures/play_tutorial/dian2.png", 32, 32},
        {"Assets/Builds/common/textures/play_start/New Game.png", 200, 200},
        {"Assets/Builds/common/textures/play_start/Daily Challenge.png", 160, 160},
        {"assets/builds/common/textures/ui/btn_green.png", 240, 124},
        {"assets/builds/common/textures/ui/panel.png", 300, 300},
        {"assets/builds/common/textures/ui/coin.png", 96, 96},
        {"assets/builds/common/textures/ui/chest_open.png", 220, 200},
        {"assets/builds/common/textures/ui/switch_track.png", 150, 84},
        {"assets/builds/common/textures/ui/switch_knob.png", 84, 84},
        {"assets/builds/common/textures/ui/row.png", 200, 100},
    };
    for (int i = 1; i <= 4; ++i)
        expected.push_back(
            {"Assets/Builds/common/textures/daily_challenges_view/jiangbei" + std::to_string(i) + ".png", 200, 210});
    // Only the first three card backs are measured here; the corner test below opens all ten. The
    // thumbnails are a quarter of the table backgrounds each way, 270 by 480 against 1080 by 1920,
    // so the proportions stay the same.
    for (int i = 1; i <= 3; ++i) {
        const std::string file = std::to_string(i) + ".png";
        expected.push_back({"assets/builds/themes/poker_backgrounds/" + file, 330, 458});
        expected.push_back({"assets/builds/themes/play_backgrounds/" + file, 1080, 1920});
        expected.push_back({"assets/builds/themes/play_backgrounds_thumbnail/" + file, 270, 480});
    }
    for (const char* icon :
         {"pause", "hint",   "undo",  "theme", "missions", "wand", "settings", "close",    "calendar", "trophy",
          "play",  "replay", "video", "wheel", "gift",     "lock", "check",    "sound",    "bolt",     "cards",
          "hand",  "chart",  "globe", "mail",  "book",     "exit", "shield",   "document", "crown"})
        expected.push_back({std::string("assets/builds/common/textures/ui/icon_") + icon + ".png", 96, 96});
    // Two themes of 52 faces add 104 pictures, each the same size as the card backs.
    for (const char* theme : kThemes)
        for (int n = 1; n <= 52; ++n)
            expected.push_back(
                {std::string("assets/builds/themes/poker_fronts/") + theme + "/textures/" + FaceName(n) + ".png", 330,
                 458});
    for (const auto& e : expected) {
        Png png(Out() / e.path);
        // An unreadable picture ends the test, since its size would mean nothing; a wrong size is
        // only noted, so one run lists all of those.
        ASSERT_TRUE(png.ok()) << e.path;
        EXPECT_EQ(png.width(), e.w) << e.path;
        EXPECT_EQ(png.height(), e.h) << e.path;
    }
}

// Rounded corners must be see-through and the card body solid, or cards would show boxes on the felt.
TEST(GeneratedArt, CardsHaveTransparentCornersAndOpaqueBodies) {
    std::vector<std::string> cards;
    for (const char* theme : kThemes)
        for (int n = 1; n <= 52; ++n)
            cards.push_back(std::string("assets/builds/themes/poker_fronts/") + theme + "/textures/" + FaceName(n) +
                            ".png");
    for (int i = 1; i <= 10; ++i)
        cards.push_back("assets/builds/themes/poker_backgrounds/" + std::to_string(i) + ".png");
    for (const auto& card : cards) {
        Png png(Out() / card);
        ASSERT_TRUE(png.ok()) << card;
        const int w = png.width(), h = png.height();
        // Besides the four outermost pixels, two points 3 pixels in from the top left and bottom
        // right corners must be clear, so rounding by a single pixel is not enough.
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {3, 3}, {w - 4, h - 4}})
            EXPECT_EQ(png.Alpha(x, y), 0) << card << " at " << x << "," << y;
        // The centre and a point 6 pixels in from the middle of each side must be fully solid. At
        // a width of 330, w - 7 is column 323, as far from the last column, 329, as column 6 is
        // from the first.
        for (auto [x, y] : {std::pair{w / 2, h / 2}, {w / 2, 6}, {6, h / 2}, {w - 7, h / 2}, {w / 2, h - 7}})
            EXPECT_EQ(png.Alpha(x, y), 255) << card << " at " << x << "," << y;
    }
}

TEST(GeneratedArt, FacePrefabsShowTheirOwnTexture) {
    for (const char* theme : kThemes)
        for (int n = 1; n <= 52; ++n) {
            const std::string name = FaceName(n);
            const fs::path path = Out() / "Assets/Builds/themes/poker_fronts" / theme / "prefabs" / (name + ".prefab");
            // With exceptions turned off, bad JSON comes back as a discarded value, so the failure
            // can name the prefab.
            const auto j = nlohmann::json::parse(ReadFile(path), nullptr, false);
            ASSERT_FALSE(j.is_discarded()) << path;
            EXPECT_EQ(j["name"], name);
            // Half of the 330 by 458 picture each way, so the texture has two pixels for each unit
            // of the prefab.
            EXPECT_EQ(j["rect"]["size"], nlohmann::json::array({165, 229}));
            // The Image has to come first in the list, and at() throws if the list is empty, which
            // fails the test.
            const auto& image = j["components"].at(0);
            EXPECT_EQ(image["type"], "Image");
            const std::string sprite = image["sprite"];
            // The whole path is compared, so a face that shows another card or the other theme's
            // picture fails even though that file exists.
            EXPECT_EQ(sprite, std::string("assets/builds/themes/poker_fronts/") + theme + "/textures/" + name + ".png");
            EXPECT_TRUE(fs::exists(Out() / sprite)) << sprite;
        }
    // The card back is built differently from the faces: the root has the card's size, but the
    // picture sits on its first child.
    const auto back =
        nlohmann::json::parse(ReadFile(Out() / "assets/builds/common/prefabs/poker_background.prefab"), nullptr, false);
    ASSERT_FALSE(back.is_discarded());
    EXPECT_EQ(back["rect"]["size"], nlohmann::json::array({165, 229}));
    const auto& child = back["children"].at(0);
    EXPECT_EQ(child["name"], "background");
    EXPECT_TRUE(fs::exists(Out() / std::string(child["components"].at(0)["sprite"])));
}

// The theme tables name exactly the pictures that were drawn, so the catalogue never points at a missing file.
TEST(GeneratedArt, ThemeTablesMatchTheDrawnThemes) {
    // Splits at every comma and knows no quoting. An empty cell at the end of a line is dropped,
    // so "1,2," gives two cells; that is why the sizes are checked before cells are used.
    const auto cells = [](const std::string& line) {
        std::vector<std::string> out;
        std::stringstream s(line);
        for (std::string cell; std::getline(s, cell, ',');) out.push_back(cell);
        return out;
    };
    std::stringstream fronts(ReadFile(Out() / "assets/builds/config/theme_poker_front_config.csv"));
    int rows = 0;
    // There is no header to skip: each line is a row, and a blank one fails the size check.
    for (std::string line; std::getline(fronts, line); ++rows) {
        const auto c = cells(line);
        ASSERT_GE(c.size(), 2u) << line;
        char folder[8];
        // This table holds the folder as a number, padded here to the three digits used on disk: 2
        // becomes "002". The last face of the deck, poker_4_13, then stands for the whole folder.
        std::snprintf(folder, sizeof folder, "%03d", std::stoi(c[1]));
        EXPECT_TRUE(fs::exists(Out() / "Assets/Builds/themes/poker_fronts" / folder / "prefabs/poker_4_13.prefab"))
            << line;
    }
    // The count also catches an empty table, whose loop would run no check at all.
    EXPECT_EQ(rows, 3);
    std::stringstream backs(ReadFile(Out() / "assets/builds/config/theme_poker_background_config.csv"));
    rows = 0;
    // Here the second cell is the file name itself, not a number.
    for (std::string line; std::getline(backs, line); ++rows)
        EXPECT_TRUE(fs::exists(Out() / "assets/builds/themes/poker_backgrounds" / cells(line).at(1))) << line;
    EXPECT_EQ(rows, 10);
    std::stringstream tables(ReadFile(Out() / "assets/builds/config/theme_play_background_config_v2.csv"));
    rows = 0;
    for (std::string line; std::getline(tables, line); ++rows) {
        // The second cell names the thumbnail and the third the full picture, each looked up in
        // its own folder.
        const auto c = cells(line);
        ASSERT_GE(c.size(), 3u) << line;
        EXPECT_TRUE(fs::exists(Out() / "assets/builds/themes/play_backgrounds_thumbnail" / c[1])) << line;
        EXPECT_TRUE(fs::exists(Out() / "assets/builds/themes/play_backgrounds" / c[2])) << line;
    }
    EXPECT_EQ(rows, 7);
    // The first table background must be the one the start-up loads as "play_backgrounds_1.assetbundle".
    std::stringstream first(ReadFile(Out() / "assets/builds/config/theme_play_background_config_v2.csv"));
    // The file was read afresh because the loop above left its stream at the end.
    std::string line;
    std::getline(first, line);
    EXPECT_EQ(cells(line).at(2), "1.png");

    // Victory animations: each row names a path file of whole-number pairs and a thumbnail; the first is free.
    std::stringstream paths(ReadFile(Out() / "assets/builds/config/poker_paths_config.csv"));
    rows = 0;
    for (std::string row; std::getline(paths, row); ++rows) {
        const auto c = cells(row);
        ASSERT_GE(c.size(), 3u) << row;
        if (rows == 0) {
            // Zero or less in the third cell is what counts as free; the other rows are not held
            // to this.
            EXPECT_LE(std::stoi(c[2]), 0) << row;
        }
        EXPECT_TRUE(fs::exists(Out() / "assets/builds/themes/play_animations" / c[1])) << row;
        std::stringstream numbers(ReadFile(Out() / "assets/builds/config/paths" / c[0]));
        std::vector<double> values;
        // Reading stops at the end of the file or at the first thing that is no number. Only the
        // first of these sets eof: "10 20 x" stops at the x with eof unset and fails the next
        // check.
        for (double v; numbers >> v;) values.push_back(v);
        EXPECT_TRUE(numbers.eof()) << c[0] << " holds something that is not a number";
        // An odd count would leave half a point at the end. With the minimum below, the shortest
        // list that passes has 18 numbers, making 9 points.
        EXPECT_EQ(values.size() % 2, 0u) << c[0];
        // More than 8 points, or the resampled track of the animation would be empty.
        EXPECT_GT(values.size() / 2, 8u) << c[0];
    }
    // Without a row, the check that the first animation is free would not have run.
    EXPECT_GE(rows, 1);
}

TEST(GeneratedArt, TwoRunsWriteTheSameBytes) {
    const fs::path a = Out(), b = art_test::SecondRun();
    size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(a)) {
        if (!e.is_regular_file()) continue;
        // The path below the output folder is what pairs a file with its twin in the other run.
        const fs::path rel = fs::relative(e.path(), a);
        ASSERT_TRUE(fs::exists(b / rel)) << rel;
        EXPECT_EQ(ReadFile(e.path()), ReadFile(b / rel)) << rel;
        ++files;
    }
    // The loop above shows that each file of the first run is in the second. Equal counts then
    // rule out extra files in the second, which that loop would not notice.
    size_t files_b = 0;
    for (const auto& e : fs::recursive_directory_iterator(b)) files_b += e.is_regular_file();
    EXPECT_EQ(files, files_b);
}

}  // namespace
