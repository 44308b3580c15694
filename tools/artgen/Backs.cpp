// Card backs, table backgrounds and the pictures of the play table's empty piles.
#include "Backs.h"

#include "Pips.h"

#include <algorithm>
#include <cmath>

namespace artgen {

// Paints with cairo onto images supplied by the caller, and lists the designs with their file
// names, keys and numbers. DrawBack draws a card blank, clips to the area inside its margin, moves
// the origin to that area's corner and calls one of five pattern painters, which can therefore
// draw past the edges freely. DrawTable builds up layers: a gradient, the detail of the style, a
// vignette and grain. The stock and empty-pile pictures start from the common PileFrame and add a
// symbol or a letter.
const std::vector<BackDesign>& BackDesigns() {
    static const std::vector<BackDesign> backs = {
        {"1.png", "poker_background_lattice", 0},   {"2.png", "poker_background_waves", 1},
        {"3.png", "poker_background_medallion", 2}, {"4.png", "poker_background_tartan", 3},
        {"5.png", "poker_background_sunburst", 4},
    };
    return backs;
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// returned reference.
const std::vector<TableDesign>& TableDesigns() {
    static const std::vector<TableDesign> tables = {
        {"1.png", "play_background_felt", 0},   {"2.png", "play_background_midnight", 1},
        {"3.png", "play_background_walnut", 2}, {"4.png", "play_background_slate", 3},
        {"5.png", "play_background_plum", 4},
    };
    return tables;
}

namespace {

constexpr double kInset = 16;  // white margin around the printed pattern of a back

void Lattice(cairo_t* cr, Rgba base) {
    SetColor(cr, base);
    cairo_paint(cr);
    const Rgba line = Lighter(base, 0.28);
    cairo_set_line_width(cr, 3);
    SetColor(cr, line);
    // Starting left of the card lets the lines leaning right enter through the left edge, and
    // running on past its width does the same for those leaning left. The lines from d = 0 and d =
    // 60 meet at (30, 30), where a diamond sits; those from 0 and 30 meet at (15, 15), which stays
    // bare.
    for (double d = -480; d < kCardW + kCardH; d += 30) {  // multiples of 30, so crossings fall on the diamonds
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + kCardH, kCardH);
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d - kCardH, kCardH);
    }
    cairo_stroke(cr);
    // Small gold diamonds on every other crossing of the lines.
    const Rgba gold = Hex(0xd8b25a);
    for (double y = 0; y <= kCardH + 30; y += 30)
        for (double x = 0; x <= kCardW + 30; x += 30) {
            cairo_move_to(cr, x, y - 5);
            cairo_line_to(cr, x + 5, y);
            cairo_line_to(cr, x, y + 5);
            cairo_line_to(cr, x - 5, y);
            cairo_close_path(cr);
        }
    SetColor(cr, gold);
    cairo_fill(cr);
    // Central oval cartouche.
    cairo_save(cr);
    cairo_translate(cr, kCardW / 2.0, kCardH / 2.0);
    cairo_scale(cr, 78, 108);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restoring before the stroke matters: the path keeps its oval shape, but the pen is no longer
    // stretched by 78 and 108, so the outline has an even width of 4.
    cairo_restore(cr);
    SetColor(cr, base);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    SetColor(cr, gold);
    cairo_stroke(cr);
    for (int s = 0; s < 4; ++s) {
        // The quarter turn back puts suit 0 at the top, since y grows downwards; suits 1, 2 and 3
        // follow at the right, bottom and left.
        const double a = s * M_PI / 2 - M_PI / 2;
        DrawPip(cr, s, kCardW / 2.0 + 40 * std::cos(a), kCardH / 2.0 + 56 * std::sin(a), 34, false, gold);
    }
}

void Waves(cairo_t* cr, Rgba base) {
    SetColor(cr, base);
    cairo_paint(cr);
    // Overlapping scallops, each a set of nested arcs.
    const double r = 34;
    // Rows are 20.4 apart but each scallop reaches 34 below its centre line, so rows overlap
    // without gaps and each covers the lower part of the one before. Drawing must go from top to
    // bottom for the scales to look right.
    for (int row = -1; row < static_cast<int>(kCardH / (r * 0.6)) + 2; ++row) {
        const double y = row * r * 0.6;
        for (int col = -1; col < static_cast<int>(kCardW / r) + 2; ++col) {
            // Odd rows move half a step sideways. Row -1 counts as odd too, because -1 % 2 is -1,
            // which is not zero.
            const double x = col * r * 1.0 + (row % 2 ? r / 2 : 0);
            for (int k = 0; k < 4; ++k) {
                // The radii are 34, 25.8, 17.7 and 9.5, drawn from large to small so that each
                // leaves a band of the one beneath. Lighter tones alternate with the base colour.
                const double rr = r * (1.0 - k * 0.24);
                cairo_arc(cr, x, y, rr, M_PI, 2 * M_PI);
                cairo_line_to(cr, x + rr, y + r);
                cairo_line_to(cr, x - rr, y + r);
                cairo_close_path(cr);
                SetColor(cr, k % 2 == 0 ? Lighter(base, 0.12 + 0.06 * k) : base);
                cairo_fill(cr);
            }
        }
    }
    // A light ribbon frame.
    RoundedRect(cr, 22, 22, kCardW - 2 * kInset - 44, kCardH - 2 * kInset - 44, 10);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0xf2d8a0, 0.85));
    cairo_stroke(cr);
}

void Medallion(cairo_t* cr, Rgba base) {
    // The origin is already moved in by the margin, so half of the inner field is the middle of
    // the card.
    const double cx = (kCardW - 2 * kInset) / 2, cy = (kCardH - 2 * kInset) / 2;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 10, cx, cy, 260);
    const Rgba inner = Lighter(base, 0.18);
    cairo_pattern_add_color_stop_rgb(p, 0, inner.r, inner.g, inner.b);
    cairo_pattern_add_color_stop_rgb(p, 1, base.r, base.g, base.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context holds its own reference to the pattern as its source, so this gives up only the
    // local one.
    cairo_pattern_destroy(p);
    const Rgba gold = Hex(0xe0bd68);
    // Rays from the centre.
    for (int i = 0; i < 48; ++i) {
        // The 48 rays stand 7.5 degrees apart and each is 0.05 radians wide, about 2.9 degrees.
        // They are gathered into one path and filled once, so the faint white is laid down a
        // single time.
        const double a = i * M_PI / 24;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + 400 * std::cos(a - 0.025), cy + 400 * std::sin(a - 0.025));
        cairo_line_to(cr, cx + 400 * std::cos(a + 0.025), cy + 400 * std::sin(a + 0.025));
        cairo_close_path(cr);
    }
    SetColor(cr, Hex(0xffffff, 0.07));
    cairo_fill(cr);
    for (int ring = 0; ring < 3; ++ring) {
        cairo_arc(cr, cx, cy, 66 + ring * 14, 0, 2 * M_PI);
        cairo_set_line_width(cr, ring == 1 ? 3 : 1.5);
        SetColor(cr, gold);
        cairo_stroke(cr);
    }
    Star(cr, cx, cy, 8, 62, 28);
    SetColor(cr, gold);
    cairo_fill(cr);
    // Painted in the base colour over the gold star, so it looks like a hole cut in it.
    Star(cr, cx, cy, 8, 30, 14, M_PI / 8);
    SetColor(cr, base);
    cairo_fill(cr);
    // Small stars in the corners of the field.
    const double fx = cx * 2, fy = cy * 2;
    for (auto [x, y] : {std::pair{30.0, 30.0}, {fx - 30, 30.0}, {30.0, fy - 30}, {fx - 30, fy - 30}}) {
        Star(cr, x, y, 4, 16, 5);
        SetColor(cr, gold);
        cairo_fill(cr);
    }
    // The frame is still gold, as the source colour set for the corner stars stays in force.
    RoundedRect(cr, 10, 10, fx - 20, fy - 20, 8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Crossing bands of two widths over the base, the threads showing through where they overlap.
void Tartan(cairo_t* cr, Rgba base) {
    SetColor(cr, base);
    cairo_paint(cr);
    const double fw = kCardW - 2 * kInset, fh = kCardH - 2 * kInset;
    // Pass 0 lays the upright bands and pass 1 the level ones, each with a wide stripe of 26 and a
    // thin one of 5 in every 80. Each stripe is filled on its own, so where two wide ones cross
    // the cover rises from 0.45 to 1 - 0.55 * 0.55, about 0.70. One combined fill would lose that
    // woven look.
    for (int pass = 0; pass < 2; ++pass) {
        for (double d = 0; d < (pass ? fh : fw) + 80; d += 80) {
            if (pass) cairo_rectangle(cr, 0, d, fw, 26);
            else cairo_rectangle(cr, d, 0, 26, fh);
            SetColor(cr, Hex(0x0b2e1f, 0.45));
            cairo_fill(cr);
            if (pass) cairo_rectangle(cr, 0, d + 44, fw, 5);
            else cairo_rectangle(cr, d + 44, 0, 5, fh);
            SetColor(cr, Hex(0xf2d8a0, 0.55));
            cairo_fill(cr);
        }
    }
    cairo_set_line_width(cr, 1);
    SetColor(cr, Hex(0xffffff, 0.06));
    // The start at -fh is needed because the lines lean right: one starting there at the top
    // reaches the left edge only at the bottom.
    for (double d = -fh; d < fw + fh; d += 6) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + fh, fh);
    }
    cairo_stroke(cr);
}

// Rays from the lower middle, alternately light and dark, with a rising sun.
void Sunburst(cairo_t* cr, Rgba base) {
    const double fw = kCardW - 2 * kInset, fh = kCardH - 2 * kInset;
    SetColor(cr, base);
    cairo_paint(cr);
    const double cx = fw / 2, cy = fh * 0.62;
    // Each step of i is 10 degrees and every second wedge is skipped, which gives 18 light rays
    // with equal gaps of the base colour.
    for (int i = 0; i < 36; i += 2) {
        const double a0 = i * M_PI / 18, a1 = (i + 1) * M_PI / 18;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + 600 * std::cos(a0), cy + 600 * std::sin(a0));
        cairo_line_to(cr, cx + 600 * std::cos(a1), cy + 600 * std::sin(a1));
        cairo_close_path(cr);
    }
    SetColor(cr, Lighter(base, 0.16));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 62, 0, 2 * M_PI);
    SetColor(cr, Hex(0xffd36a));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 76, 0, 2 * M_PI);
    cairo_set_line_width(cr, 4);
    SetColor(cr, Hex(0xffd36a, 0.6));
    cairo_stroke(cr);
    RoundedRect(cr, 10, 10, fw - 20, fh - 20, 8);
    cairo_set_line_width(cr, 2);
    SetColor(cr, Hex(0xffe6a8, 0.8));
    cairo_stroke(cr);
}

}  // namespace

// The pattern must not be negative, since the remainder would then be negative too and index
// before the table. Only the colour wraps at five: pattern 5 takes the first colour, but any
// number above 3 is drawn as the sunburst.
void DrawBack(Image& image, int pattern) {
    cairo_t* cr = image.cr();
    DrawCardBlank(cr, Hex(0xffffff), Hex(0xa9aeb8));
    static const uint32_t bases[] = {0x1f3b78, 0x7c1830, 0x0f5a45, 0x1d6b47, 0xc2522b};
    cairo_save(cr);
    RoundedRect(cr, kInset, kInset, kCardW - 2 * kInset, kCardH - 2 * kInset, 12);
    cairo_clip(cr);
    cairo_translate(cr, kInset, kInset);
    const Rgba base = Hex(bases[pattern % 5]);
    if (pattern == 0) Lattice(cr, base);
    else if (pattern == 1) Waves(cr, base);
    else if (pattern == 2) Medallion(cr, base);
    else if (pattern == 3) Tartan(cr, base);
    else Sunburst(cr, base);
    cairo_restore(cr);
    // The clip used up the earlier path, so the rectangle is built again, now in card coordinates.
    // It is stroked after the restore because the clip would cut away the outer half of the line.
    RoundedRect(cr, kInset, kInset, kCardW - 2 * kInset, kCardH - 2 * kInset, 12);
    cairo_set_line_width(cr, 2);
    SetColor(cr, Darker(base, 0.3));
    cairo_stroke(cr);
}

// The style must not be negative, for it indexes both colour tables. Style 0 has no detail of its
// own, and a style above 4 would get wrapped colours and no detail.
void DrawTable(Image& image, int style) {
    cairo_t* cr = image.cr();
    const double w = image.width(), h = image.height();
    static const uint32_t centres[] = {0x2e8a4f, 0x1f4f92, 0x7a3a24, 0x4a5560, 0x5e2a5c};
    static const uint32_t edges[] = {0x124a28, 0x0a1c42, 0x2e130c, 0x1a1f25, 0x230b24};
    const Rgba c = Hex(centres[style % 5]), e = Hex(edges[style % 5]);
    // The inner circle sits higher than the outer one, at 0.42 of the height against 0.5, so the
    // light seems to fall a little above the middle.
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h * 0.42, 60, w / 2, h * 0.5, h * 0.75);
    cairo_pattern_add_color_stop_rgb(p, 0, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 1, e.r, e.g, e.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    if (style == 1) {
        // A faint diamond trellis on the blue cloth.
        cairo_set_line_width(cr, 2);
        SetColor(cr, Hex(0xffffff, 0.035));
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
        for (int i = 0; i * plank < w; ++i) {
            const double x0 = i * plank;
            for (int g = 0; g < 22; ++g) {
                // The 22 grain lines start 8 inside the board and stand about 9.1 apart, the last
                // at about 199 of 216. With a swing of 5 either way they stay clear of the joints.
                const double gx = x0 + 8 + g * (plank - 16) / 22.0;
                cairo_move_to(cr, gx, 0);
                // The wave gets longer with each grain line, and its phase depends on both board
                // and line, so neighbouring lines do not run parallel and boards do not repeat.
                for (double y = 0; y <= h; y += 24)
                    cairo_line_to(cr, gx + 5 * std::sin(y / (90 + 7 * g) + i * 1.7 + g), y);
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
            // Each strip fades from clear to faint white and back to clear, so neighbouring strips
            // meet without a visible edge. The gradient is tied to x, hence a new one for every
            // strip.
            cairo_pattern_t* fold = cairo_pattern_create_linear(x, 0, x + 60, 0);
            cairo_pattern_add_color_stop_rgba(fold, 0, 1, 1, 1, 0.0);
            cairo_pattern_add_color_stop_rgba(fold, 0.5, 1, 1, 1, 0.045);
            cairo_pattern_add_color_stop_rgba(fold, 1, 1, 1, 1, 0.0);
            cairo_rectangle(cr, x, 0, 60, h);
            cairo_set_source(cr, fold);
            cairo_fill(cr);
            cairo_pattern_destroy(fold);
        }
    }
    // Vignette darkening the corners draws the eye to the cards.
    cairo_pattern_t* v = cairo_pattern_create_radial(w / 2, h / 2, h * 0.35, w / 2, h / 2, h * 0.72);
    // The middle stays clear out to 0.35 of the height, and the dark reaches 0.45 at 0.72. Beyond
    // that cairo holds the last colour, so the corners stay equally dark.
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.45);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
    AddGrain(image, 0x51a7e5u + static_cast<uint32_t>(style), style == 0 ? 3 : 2);
}

// Stretches the source to fill the target, each axis by its own factor, so differing proportions
// distort the picture. The source must not have a zero side. The casts keep the ratio a fraction:
// 270 over 1080 gives 0.25.
void DrawScaled(Image& target, const Image& source) {
    cairo_t* cr = target.cr();
    cairo_save(cr);
    cairo_scale(cr, static_cast<double>(target.width()) / source.width(),
                static_cast<double>(target.height()) / source.height());
    cairo_set_source_surface(cr, source.surface(), 0, 0);
    // The filter belongs to the pattern made by the line above, so it has to be set after it; a
    // later change of source would drop it.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
}

namespace {

// Rounded frame of an empty pile: a translucent tray with a light edge.
void PileFrame(cairo_t* cr) {
    CardOutline(cr, 3);
    SetColor(cr, Hex(0x000000, 0.16));
    // Keeps the outline as the current path, so the stroke below can use it again.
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
        // Each arc covers about 111 degrees and the second starts half a turn after the first.
        // Stopping 0.75 radians short leaves room for the arrow head before the other arc begins.
        const double a0 = k * M_PI + 0.45, a1 = k * M_PI + M_PI - 0.75;
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_stroke(cr);
        const double ex = cx + r * std::cos(a1), ey = cy + r * std::sin(a1);
        const double tx = -std::sin(a1), ty = std::cos(a1);  // direction of travel
        const double nx = std::cos(a1), ny = std::sin(a1);
        // The tip lies 34 ahead along the tangent, and the base is 48 wide across a line of 16.
        // Angles grow clockwise on screen, so both arrows point that way.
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
    // As a group, the ring and the slash are faded together; at 0.35 each on its own, their
    // crossings would show brighter.
    cairo_push_group(cr);
    cairo_set_line_width(cr, 12);
    SetColor(cr, Hex(0xffffff));
    cairo_arc(cr, cx, cy, 62, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The ends lie 44 * 1.414, about 62, from the centre, which is the ring's radius, so the slash
    // finishes in the middle of the ring's line.
    cairo_move_to(cr, cx - 44, cy + 44);
    cairo_line_to(cr, cx + 44, cy - 44);
    cairo_stroke(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.35);
}

// The letter is one fill, so it can be translucent directly and needs no group.
void DrawEmptyPile(Image& image, const std::string& letter) {
    cairo_t* cr = image.cr();
    PileFrame(cr);
    SetFont(cr, Font::SerifBold, 170);
    TextPathCentred(cr, letter, kCardW / 2.0, kCardH / 2.0);
    SetColor(cr, Hex(0xffffff, 0.3));
    cairo_fill(cr);
}

// Expects an image larger than the card by the margin on every side. With a margin of 0 the loop
// does not run, so nothing is divided by zero and only the bright edge is drawn.
void DrawHintGlow(Image& image, int margin) {
    cairo_t* cr = image.cr();
    // Stacked strokes of falling opacity make a soft halo with a bright inner edge.
    for (int i = margin; i >= 1; --i) {
        const double t = static_cast<double>(i) / margin;
        // The corner radius grows with the outline, which keeps the strokes parallel round the
        // corners. The opacity is 0 at the outermost, 0.125 halfway and close to 0.5 beside the
        // card. At 2.2 wide and one pixel apart, the strokes overlap into an even glow.
        RoundedRect(cr, margin - i, margin - i, kCardW + 2 * i, kCardH + 2 * i, kCardRadius + i);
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
