// Jobs for the card table: faces and their prefabs, backs, table backgrounds, pile pictures and theme catalogues.
#include "Backs.h"
#include "Faces.h"
#include "Jobs.h"
#include "Pips.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace artgen {
namespace {

using Json = nlohmann::ordered_json;

// The prefixes end in a slash because the rest of the path is appended by plain concatenation. The
// prefab prefix differs in letter case, which means a separate folder on a case-sensitive file
// system.
const std::string kFrontTextures = "assets/builds/themes/poker_fronts/";
const std::string kFrontPrefabs = "Assets/Builds/themes/poker_fronts/";
const std::string kBacks = "assets/builds/themes/poker_backgrounds/";
const std::string kTables = "assets/builds/themes/play_backgrounds/";
const std::string kThumbs = "assets/builds/themes/play_backgrounds_thumbnail/";
const std::string kPlay = "assets/builds/common/textures/play_solitaire/";

// The JSON library turns a braced list into an object when its elements are pairs that start with
// a string, so the outer list becomes an object while {0.5, 0.5} stays an array of numbers.
Json CentredRect(int w, int h) {
    return {{"anchor_min", {0.5, 0.5}},
            {"anchor_max", {0.5, 0.5}},
            {"pivot", {0.5, 0.5}},
            {"size", {w, h}},
            {"pos", {0, 0}}};
}

Json ImageComponent(const std::string& sprite) {
    return {
        {"type", "Image"}, {"sprite", sprite}, {"color", {1, 1, 1, 1}}, {"raycast", true}, {"image_type", "simple"}};
}

// A card face prefab: one node the size of a card showing the face picture.
std::string FacePrefab(const std::string& name, const std::string& sprite) {
    // ordered_json keeps keys in the order they are assigned, so the order of these statements is
    // the order in the file.
    Json j;
    j["name"] = name;
    j["rect"] = CentredRect(165, 229);
    // The explicit array matters: plain braces around a single Json value can be taken as a copy
    // of that value instead of a one-item list.
    j["components"] = Json::array({ImageComponent(sprite)});
    return j.dump(2) + "\n";
}

// The card back prefab: a root with the child image "background" that the game repaints with the worn back.
std::string BackPrefab(const std::string& sprite) {
    Json child;
    child["name"] = "background";
    child["rect"] = {
        {"anchor_min", {0, 0}}, {"anchor_max", {1, 1}}, {"pivot", {0.5, 0.5}}, {"size", {0, 0}}, {"pos", {0, 0}}};
    child["components"] = Json::array({ImageComponent(sprite)});
    Json j;
    j["name"] = "poker_background";
    j["rect"] = CentredRect(165, 229);
    j["children"] = Json::array({child});
    return j.dump(2) + "\n";
}

// Queues the work instead of doing it: the image is created, drawn and saved inside the job, so
// its memory is held only while that job runs. The path and the draw function are stored by value,
// but out is a reference and must outlive the queue.
template <typename Draw>
void Picture(Jobs& jobs, Output& out, int w, int h, std::string path, Draw draw) {
    jobs.push_back([&out, w, h, path = std::move(path), draw] {
        Image image(w, h);
        draw(image);
        out.Png(image, path);
    });
}

}  // namespace

// One pass over the designs both queues the pictures and builds the catalogue text, so catalogue
// lines follow the order of the design lists. No file is written until the jobs run.
void AddCardJobs(Jobs& jobs, Output& out) {
    std::string front_csv;
    for (const FaceTheme& theme : FaceThemes()) {
        // The round trip through an integer drops leading zeros: number "03" stays "03" in the
        // folder name but becomes 3 in the catalogue. std::stoi throws if the text does not start
        // with a number.
        front_csv += theme.name + "," + std::to_string(std::stoi(theme.number)) + "\n";
        for (int n = 1; n <= 52; ++n) {
            // Splits 1..52 into suit 0..3 and rank 1..13. n = 27 gives suit 2 and rank 1, and
            // since file names count suits from 1 the stem is poker_3_1.
            const int suit = (n - 1) / 13, rank = (n - 1) % 13 + 1;
            const std::string stem = "poker_" + std::to_string(suit + 1) + "_" + std::to_string(rank);
            const std::string texture = kFrontTextures + theme.number + "/textures/" + stem + ".png";
            // The theme is captured by reference, so the list behind FaceThemes() must stay alive
            // and unchanged until the jobs have run.
            Picture(jobs, out, kCardW, kCardH, texture,
                    [&theme, suit, rank](Image& image) { DrawFace(image, theme, suit, rank); });
            // The prefab uses the texture path as text, so it does not depend on the picture job
            // having run first.
            jobs.push_back([&out, stem, texture, number = theme.number] {
                out.Text(kFrontPrefabs + number + "/prefabs/" + stem + ".prefab", FacePrefab(stem, texture));
            });
        }
    }
    std::string back_csv;
    for (const BackDesign& back : BackDesigns()) {
        back_csv += back.identifier + "," + back.file + "\n";
        Picture(jobs, out, kCardW, kCardH, kBacks + back.file,
                [pattern = back.pattern](Image& image) { DrawBack(image, pattern); });
    }
    std::string table_csv;
    for (const TableDesign& table : TableDesigns()) {
        // The full picture and its thumbnail share a file name in different folders, so the name
        // stands twice.
        table_csv += table.identifier + "," + table.file + "," + table.file + "\n";
        // Both sizes come from one job because the thumbnail is scaled from the full picture still
        // in memory: 1080 by 1920 becomes 270 by 480.
        jobs.push_back([&out, table] {
            Image full(kScreenW, kScreenH);
            DrawTable(full, table.style);
            out.Png(full, kTables + table.file);
            Image thumb(kScreenW / 4, kScreenH / 4);
            DrawScaled(thumb, full);
            out.Png(thumb, kThumbs + table.file);
        });
    }
    // Card prices rise gently from 30 to about 150 coins over the 52 cards of a front, thirteen to a line.
    std::string price_csv;
    // Integer division rounds the steps down: k = 0 gives 30, k = 1 gives 32 and k = 51 gives 30 +
    // 612 / 5 = 152. Lines end after k = 12, 25, 38 and 51, so the last price is followed by a
    // newline, not a comma.
    for (int k = 0; k < 52; ++k) price_csv += std::to_string(30 + (k * 12) / 5) + ((k % 13 == 12) ? "\n" : ",");
    // The texts are complete by now and are copied into the job, because the local strings end
    // with this function.
    jobs.push_back([&out, front_csv, back_csv, table_csv, price_csv] {
        out.Text("assets/builds/config/theme_poker_front_booster_coins.csv", price_csv);
        out.Text("assets/builds/config/theme_poker_front_config.csv", front_csv);
        out.Text("assets/builds/config/theme_poker_background_config.csv", back_csv);
        out.Text("assets/builds/config/theme_play_background_config_v2.csv", table_csv);
        // The prefab starts out with the first back, so BackDesigns() must not be empty.
        out.Text("assets/builds/common/prefabs/poker_background.prefab",
                 BackPrefab(kBacks + BackDesigns().front().file));
    });
    Picture(jobs, out, kCardW, kCardH, kPlay + "poker_1.png", DrawStockRecycle);
    Picture(jobs, out, kCardW, kCardH, kPlay + "poker_2.png", DrawStockEmpty);
    Picture(jobs, out, kCardW, kCardH, kPlay + "collect_empty.png", [](Image& image) { DrawEmptyPile(image, "A"); });
    Picture(jobs, out, kCardW, kCardH, kPlay + "normal_empty.png", [](Image& image) { DrawEmptyPile(image, "K"); });
    // The picture is 28 pixels larger than a card on each side, and the same 28 is passed as the
    // margin below; the numbers must change together.
    Picture(jobs, out, kCardW + 2 * 28, kCardH + 2 * 28, kPlay + "hint_glow.png",
            [](Image& image) { DrawHintGlow(image, 28); });
}

}  // namespace artgen
