// Card backs, table backgrounds and the pictures of the play table's empty piles.
#include "Backs.h"

#include "BackPatterns.h"
#include "Pips.h"

#include <algorithm>
#include <cmath>

namespace artgen {

// Draws the card backs, table backgrounds and empty pile pictures through an image's cairo
// context. The two design lists tie file names to the numbers that DrawBack and DrawTable
// understand. A back is a white card with a clipped pattern from DrawBackPattern, and a table is
// built up from a gradient, a texture chosen by style, a vignette and grain, in that order. The
// stock and empty pile pictures all begin with PileFrame and add their sign on top.
const std::vector<BackDesign>& BackDesigns() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. File names count from one but patterns from zero: 1.png is pattern 0.
    static const std::vector<BackDesign> backs = {
        {"1.png", "poker_background_lattice", 0},   {"2.png", "poker_background_waves", 1},
        {"3.png", "poker_background_medallion", 2}, {"4.png", "poker_background_tartan", 3},
        {"5.png", "poker_background_sunburst", 4},  {"6.png", "poker_background_chevron", 5},
        {"7.png", "poker_background_polka", 6},     {"8.png", "poker_background_rosette", 7},
        {"9.png", "poker_background_checker", 8},   {"10.png", "poker_background_night", 9},
    };
    return backs;
}

const std::vector<TableDesign>& TableDesigns() {
    // The last number selects both the colours and the texture branch in DrawTable, so a new table
    // needs entries there too.
    static const std::vector<TableDesign> tables = {
        {"1.png", "play_background_felt", 0},   {"2.png", "play_background_midnight", 1},
        {"3.png", "play_background_walnut", 2}, {"4.png", "play_background_slate", 3},
        {"5.png", "play_background_plum", 4},   {"6.png", "play_background_lagoon", 5},
        {"7.png", "play_background_saddle", 6},
    };
    return tables;
}

void DrawBack(Image& image, int pattern) {
    cairo_t* cr = image.cr();
    DrawCardBlank(cr, Hex(0xffffff), Hex(0xa9aeb8));
    // The clip and the moved origin are needed for the pattern only; restoring drops both before
    // the outline is drawn.
    cairo_save(cr);
    RoundedRect(cr, kBackInset, kBackInset, kCardW - 2 * kBackInset, kCardH - 2 * kBackInset, 12);
    cairo_clip(cr);
    cairo_translate(cr, kBackInset, kBackInset);
    DrawBackPattern(cr, pattern);
    cairo_restore(cr);
    // The path is built again because clipping consumed it. Drawn after the clip is lifted, the
    // outline keeps its outer half and covers the pattern's cut edge.
    RoundedRect(cr, kBackInset, kBackInset, kCardW - 2 * kBackInset, kCardH - 2 * kBackInset, 12);
    cairo_set_line_width(cr, 2);
    SetColor(cr, Darker(BackBase(pattern), 0.3));
    cairo_stroke(cr);
}

void DrawTable(Image& image, int style) {
    cairo_t* cr = image.cr();
    const double w = image.width(), h = image.height();
    static const uint32_t centres[] = {0x2e8a4f, 0x1f4f92, 0x7a3a24, 0x4a5560, 0x5e2a5c, 0x1f8a86, 0x8a5a2e};
    static const uint32_t edges[] = {0x124a28, 0x0a1c42, 0x2e130c, 0x1a1f25, 0x230b24, 0x08363a, 0x3a200c};
    // The remainder keeps styles from 7 upwards inside the tables but does nothing for negative
    // ones, so style must be zero or more.
    const Rgba c = Hex(centres[style % 7]), e = Hex(edges[style % 7]);
    // The inner circle sits at 0.42 of the height and the outer one at 0.5, which places the
    // bright spot a little above the middle.
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h * 0.42, 60, w / 2, h * 0.5, h * 0.75);
    cairo_pattern_add_color_stop_rgb(p, 0, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 1, e.r, e.g, e.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // Style 0 has no branch of its own: it stays a plain gradient and gets the stronger grain at
    // the end.
    if (style == 1) {
        // A faint diamond trellis on the blue cloth.
        cairo_set_line_width(cr, 2);
        SetColor(cr, Hex(0xffffff, 0.035));
        // The range runs from -h to w + h because a line moves h sideways on its way down; the
        // first line to the right ends in the lower left corner, and those to the left need the
        // far starts to fill the lower right.
        for (double d = -h; d < w + h; d += 90) {
            cairo_move_to(cr, d, 0);
            cairo_line_to(cr, d + h, h);
            cairo_move_to(cr, d, 0);
            cairo_line_to(cr, d - h, h);
        }
        cairo_stroke(cr);
    } else if (style == 2) {
        // Walnut planks: long vertical boards with wavy grain.
        const double plank = 216;
        // A picture 1080 wide gets exactly five boards of 216; at other widths the last one runs
        // off the edge.
        for (int i = 0; i * plank < w; ++i) {
            const double x0 = i * plank;
            for (int g = 0; g < 22; ++g) {
                const double gx = x0 + 8 + g * (plank - 16) / 22.0;
                cairo_move_to(cr, gx, 0);
                // The sine is followed in steps of 24. Its period grows with g, so neighbouring
                // lines drift apart, and i * 1.7 shifts the phase so that the boards do not repeat
                // each other.
                for (double y = 0; y <= h; y += 24)
                    cairo_line_to(cr, gx + 5 * std::sin(y / (90 + 7 * g) + i * 1.7 + g), y);
                // Width cycles through 1.2, 2.2 and 3.2 while the colour alternates between dark
                // and light, so each line needs its own stroke.
                cairo_set_line_width(cr, 1.2 + (g % 3));
                SetColor(cr, g % 2 ? Hex(0x000000, 0.07) : Hex(0xffd8b0, 0.035));
                cairo_stroke(cr);
            }
            cairo_rectangle(cr, x0 - 2, 0, 4, h);
            SetColor(cr, Hex(0x000000, 0.28));
            cairo_fill(cr);
        }
    } else if (style == 3) {
        // Slate: large square tiles with thin joints.
        cairo_set_line_width(cr, 3);
        SetColor(cr, Hex(0x000000, 0.22));
        for (double x = 0; x < w; x += 270) {
            cairo_move_to(cr, x, 0);
            cairo_line_to(cr, x, h);
        }
        for (double y = 0; y < h; y += 270) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w, y);
        }
        cairo_stroke(cr);
    } else if (style == 4) {
        // Plum velvet: soft vertical folds.
        for (double x = 0; x < w; x += 60) {
            // The gradient's coordinates are absolute, so each fold needs its own. It is fully
            // transparent at both edges, so neighbouring folds meet without a visible seam.
            cairo_pattern_t* fold = cairo_pattern_create_linear(x, 0, x + 60, 0);
            cairo_pattern_add_color_stop_rgba(fold, 0, 1, 1, 1, 0.0);
            cairo_pattern_add_color_stop_rgba(fold, 0.5, 1, 1, 1, 0.045);
            cairo_pattern_add_color_stop_rgba(fold, 1, 1, 1, 1, 0.0);
            cairo_rectangle(cr, x, 0, 60, h);
            cairo_set_source(cr, fold);
            cairo_fill(cr);
            cairo_pattern_destroy(fold);
        }
    } else if (style == 5) {
        // Lagoon baize: a fine woven cross-hatch.
        cairo_set_line_width(cr, 1.5);
        SetColor(cr, Hex(0xffffff, 0.03));
        for (double d = -h; d < w + h; d += 14) {
            cairo_move_to(cr, d, 0);
            cairo_line_to(cr, d + h, h);
        }
        cairo_stroke(cr);
        // The second direction is dark where the first is light, and needs a separate stroke
        // because a path has a single colour.
        SetColor(cr, Hex(0x000000, 0.04));
        for (double d = -h; d < w + h; d += 14) {
            cairo_move_to(cr, d, 0);
            cairo_line_to(cr, d - h, h);
        }
        cairo_stroke(cr);
    } else if (style == 6) {
        // Saddle leather: a stitched seam a little inside the edge.
        const double in = 44;
        RoundedRect(cr, in, in, w - 2 * in, h - 2 * in, 36);
        cairo_set_line_width(cr, 5);
        const double dash[] = {22, 14};
        cairo_set_dash(cr, dash, 2, 0);
        SetColor(cr, Hex(0xf1d3a0, 0.45));
        cairo_stroke(cr);
        // The dash pattern stays in the context, so it is cleared here to make the next outline
        // solid.
        cairo_set_dash(cr, nullptr, 0, 0);
        // Lies 14 outside the seam, which is 30 from the picture's edge, with a larger radius to
        // match.
        RoundedRect(cr, in - 14, in - 14, w - 2 * in + 28, h - 2 * in + 28, 44);
        cairo_set_line_width(cr, 3);
        SetColor(cr, Hex(0x000000, 0.25));
        cairo_stroke(cr);
    }
    // Vignette darkening the corners draws the eye to the cards.
    cairo_pattern_t* v = cairo_pattern_create_radial(w / 2, h / 2, h * 0.35, w / 2, h / 2, h * 0.72);
    // Nothing darkens within 0.35 of the height. In a 1080 by 1920 picture that is 672, so the
    // middle of the sides at 540 stays clear, while a corner at about 1101 gets roughly 0.27
    // black.
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.45);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
    // Grain comes last so that it lies over the gradient, the texture and the vignette alike.
    AddGrain(image, 0x51a7e5u + static_cast<uint32_t>(style), style == 0 ? 3 : 2);
}

void DrawScaled(Image& target, const Image& source) {
    cairo_t* cr = target.cr();
    cairo_save(cr);
    // Width and height scale separately, so a different aspect ratio stretches the picture. The
    // casts matter: integer division of 100 by 400 would give a scale of zero.
    cairo_scale(cr, static_cast<double>(target.width()) / source.width(),
                static_cast<double>(target.height()) / source.height());
    cairo_set_source_surface(cr, source.surface(), 0, 0);
    // The filter belongs to the source pattern and not to the context, so it can only be set once
    // the surface has become the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
}

namespace {

// Rounded frame of an empty pile: a translucent tray with a light edge.
void PileFrame(cairo_t* cr) {
    CardOutline(cr, 3);
    SetColor(cr, Hex(0x000000, 0.16));
    // Keeps the path for the stroke, whose inner half then lies over the tray.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    SetColor(cr, Hex(0xffffff, 0.45));
    cairo_stroke(cr);
}

}  // namespace

void DrawStockRecycle(Image& image) {
    cairo_t* cr = image.cr();
    PileFrame(cr);
    const double cx = kCardW / 2.0, cy = kCardH / 2.0, r = 70;
    // Drawn opaque into a group and laid down once, so overlapping strokes do not show brighter seams.
    cairo_push_group(cr);
    cairo_set_line_width(cr, 16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, Hex(0xffffff));
    // Two arcs chasing each other, each with an arrow head.
    for (int k = 0; k < 2; ++k) {
        // Each arc spans pi - 1.2 radians, about 111 degrees. The gap of 1.2 radians, 84 units
        // along the circle, leaves room for the arrow head.
        const double a0 = k * M_PI + 0.45, a1 = k * M_PI + M_PI - 0.75;
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_stroke(cr);
        const double ex = cx + r * std::cos(a1), ey = cy + r * std::sin(a1);
        const double tx = -std::sin(a1), ty = std::cos(a1);  // direction of travel
        const double nx = std::cos(a1), ny = std::sin(a1);
        // The tip lies 34 ahead of the arc's end along the direction of travel; the base spans 24
        // to either side along the radius, wider than the line of 16.
        cairo_move_to(cr, ex + tx * 34, ey + ty * 34);
        cairo_line_to(cr, ex + nx * 24, ey + ny * 24);
        cairo_line_to(cr, ex - nx * 24, ey - ny * 24);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.7);
}

void DrawStockEmpty(Image& image) {
    cairo_t* cr = image.cr();
    PileFrame(cr);
    const double cx = kCardW / 2.0, cy = kCardH / 2.0;
    cairo_push_group(cr);
    cairo_set_line_width(cr, 12);
    SetColor(cr, Hex(0xffffff));
    cairo_arc(cr, cx, cy, 62, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The slash ends 44 * sqrt(2), about 62.2, from the centre, so it meets the middle of the
    // ring's line at radius 62.
    cairo_move_to(cr, cx - 44, cy + 44);
    cairo_line_to(cr, cx + 44, cy - 44);
    cairo_stroke(cr);
    cairo_pop_group_to_source(cr);
    // Half the opacity of the recycle arrows, so the spent stock looks fainter than one that can
    // be turned over again.
    cairo_paint_with_alpha(cr, 0.35);
}

void DrawEmptyPile(Image& image, const std::string& letter) {
    cairo_t* cr = image.cr();
    PileFrame(cr);
    // The font has to be chosen first, as the letter is turned into an outline using the current
    // font.
    SetFont(cr, Font::SerifBold, 170);
    TextPathCentred(cr, letter, kCardW / 2.0, kCardH / 2.0);
    SetColor(cr, Hex(0xffffff, 0.3));
    cairo_fill(cr);
}

void DrawHintGlow(Image& image, int margin) {
    cairo_t* cr = image.cr();
    // Stacked strokes of falling opacity make a soft halo with a bright inner edge.
    for (int i = margin; i >= 1; --i) {
        // Falls from 1 at the outermost outline towards 0 at the card. With a margin of 20, i = 20
        // gives opacity 0, i = 10 gives 0.125 and i = 1 about 0.45. A margin of zero skips the
        // loop, so there is no division by zero.
        const double t = static_cast<double>(i) / margin;
        // The outermost outline starts at 0, so the image must be larger than the card by the
        // margin on every side. The radius grows with i to keep the corners concentric.
        RoundedRect(cr, margin - i, margin - i, kCardW + 2 * i, kCardH + 2 * i, kCardRadius + i);
        // Outlines are 1 apart but 2.2 wide, so they overlap and blend without gaps.
        cairo_set_line_width(cr, 2.2);
        SetColor(cr, Hex(0xffd54a, 0.5 * (1 - t) * (1 - t)));
        cairo_stroke(cr);
    }
    RoundedRect(cr, margin, margin, kCardW, kCardH, kCardRadius);
    cairo_set_line_width(cr, 6);
    SetColor(cr, Hex(0xffe27a, 0.95));
    cairo_stroke(cr);
}

}  // namespace artgen
