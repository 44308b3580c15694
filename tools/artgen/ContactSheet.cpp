// A single picture tiling the generated faces, backs, pile pictures and table thumbnails, for reviewing the art.
#include "Backs.h"
#include "Faces.h"
#include "Jobs.h"
#include "Pips.h"

#include <algorithm>
#include <cstdio>

namespace artgen {
namespace {

// Loads finished PNG files back from disk and lays them out on one large image, so the pictures
// must be written before it runs. WriteContactSheet first finds the total height with a dry run of
// UiRows, then paints downwards: the faces by theme, a row of backs and piles, the table
// thumbnails and the remaining pictures. Tile places pictures whose names are known and marks
// those it cannot load, while UiRows searches folders and fits what it finds into boxes.
constexpr double kScale = 0.5;
// The grid step is half a card plus a gap of 10, so the halves here must match kScale.
constexpr int kTileW = kCardW / 2 + 10, kTileH = kCardH / 2 + 10;

// Draws one PNG at (x, y) scaled; a missing file leaves a red cross so gaps are obvious.
void Tile(cairo_t* cr, const std::filesystem::path& file, double x, double y, double scale) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.string().c_str());
    // On failure cairo returns a surface in an error state, not null, so the status tells the
    // cases apart and the surface is destroyed in both.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        SetColor(cr, Hex(0xff0000));
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + kCardW * scale, y + kCardH * scale);
        cairo_stroke(cr);
        std::fprintf(stderr, "artgen: contact sheet misses %s\n", file.string().c_str());
    } else {
        cairo_save(cr);
        // Moving before scaling keeps x and y in sheet pixels.
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_surface_destroy(s);
}

// Every other picture (UI kit, cups, dots), each fitted into a square box, in file-name order.
int UiRows(cairo_t* cr, const std::filesystem::path& root, int y, int width, bool draw) {
    // Runs twice with the same layout code: with draw false it measures and leaves cr untouched,
    // so cr may be null; with draw true it paints. The return value lies below the last row, and
    // one row is reserved even when no files are found.
    std::vector<std::filesystem::path> files;
    for (const char* dir : {"assets/builds/common/textures/ui", "Assets/Builds/common/textures",
                            "assets/builds/themes/play_animations"}) {
        // Iterating over a missing folder would throw, so absent ones are skipped.
        if (!std::filesystem::exists(root / dir)) continue;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root / dir))
            if (e.path().extension() == ".png") files.push_back(e.path());
    }
    // Directory order is unspecified; sorting the full paths makes the sheet repeatable.
    std::sort(files.begin(), files.end());
    constexpr int kBox = 150;
    int x = 10;
    for (const auto& file : files) {
        if (x + kBox > width) {
            x = 10;
            y += kBox + 10;
        }
        if (draw) {
            cairo_surface_t* s = cairo_image_surface_create_from_png(file.string().c_str());
            const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
            // A picture that failed to load reports size 0, so its box stays empty and the
            // division below is protected.
            if (w > 0 && h > 0) {
                // Shrinks large pictures without enlarging small ones: 600 by 300 gets 0.25 and
                // becomes 150 by 75.
                const double scale = std::min(1.0, static_cast<double>(kBox) / std::max(w, h));
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_scale(cr, scale, scale);
                cairo_set_source_surface(cr, s, 0, 0);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            cairo_surface_destroy(s);
        }
        x += kBox + 10;
    }
    return y + kBox + 10;
}

}  // namespace

bool WriteContactSheet(const std::filesystem::path& root, const std::filesystem::path& sheet) {
    const int themes = static_cast<int>(FaceThemes().size());
    const int width = 13 * kTileW + 20;
    const int ui_height = UiRows(nullptr, root, 0, width, false);
    // Follows the steps of y below: four rows per theme, one row of backs and piles, and 480 for
    // the thumbnails (kScreenH / 4). Of the 40, 10 is the top margin, 20 the gap before the last
    // block and 10 is left over. A new row needs its height added here.
    const int height = themes * 4 * kTileH + kTileH + 480 + 40 + ui_height;
    Image image(width, height);
    cairo_t* cr = image.cr();
    // The sheet sits on the first table colour so the cards are judged on the felt they will lie on.
    SetColor(cr, Hex(0x1f6b3c));
    cairo_paint(cr);
    int y = 10;
    for (const FaceTheme& theme : FaceThemes()) {
        for (int suit = 0; suit < 4; ++suit, y += kTileH)
            for (int rank = 1; rank <= 13; ++rank) {
                // Rebuilds the names that AddCardJobs gives the faces, with suits counted from 1;
                // a change there must be repeated here.
                const auto file = root / "assets/builds/themes/poker_fronts" / theme.number / "textures" /
                                  ("poker_" + std::to_string(suit + 1) + "_" + std::to_string(rank) + ".png");
                Tile(cr, file, 10 + (rank - 1) * kTileW, y, kScale);
            }
    }
    int x = 10;
    for (const BackDesign& back : BackDesigns()) {
        Tile(cr, root / "assets/builds/themes/poker_backgrounds" / back.file, x, y, kScale);
        x += kTileW;
    }
    // x carries on from the backs, so the piles share their row.
    for (const char* pile : {"poker_1.png", "poker_2.png", "collect_empty.png", "normal_empty.png"}) {
        Tile(cr, root / "assets/builds/common/textures/play_solitaire" / pile, x, y, kScale);
        x += kTileW;
    }
    y += kTileH;
    x = 10;
    for (const TableDesign& table : TableDesigns()) {
        // Thumbnails are already at sheet size, hence scale 1.0; they step by 270 + 20 = 290.
        Tile(cr, root / "assets/builds/themes/play_backgrounds_thumbnail" / table.file, x, y, 1.0);
        x += kScreenW / 4 + 20;
    }
    UiRows(cr, root, y + kScreenH / 4 + 20, width, true);
    cairo_surface_flush(image.surface());
    // A failed write is reported through the result, unlike Output::Png, which throws.
    return cairo_surface_write_to_png(image.surface(), sheet.string().c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace artgen
