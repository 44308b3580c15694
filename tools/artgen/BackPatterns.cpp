// The printed patterns of the card backs: each fills the field inside a back's white margin.
#include "BackPatterns.h"

#include "Pips.h"

#include <cmath>
#include <cstdint>

namespace artgen {
namespace {

// Paints the ten card back patterns with cairo, one function per pattern, all taking the ground
// colour as their base. DrawBackPattern wraps the pattern number into range, fetches the ground
// from BackBase and calls the function at the same place in its table, so the two tables must keep
// the same order. Each function first covers everything with its ground and then layers shapes
// from back to front. Many shapes run past the field on purpose, so the caller has to set a clip
// and move the origin to the field's corner. Colour, line width and path are left changed in the
// shared cairo context.
void Lattice(cairo_t* cr, Rgba base) {
    SetColor(cr, base);
    cairo_paint(cr);
    const Rgba line = Lighter(base, 0.28);
    cairo_set_line_width(cr, 3);
    SetColor(cr, line);
    // Each start draws one line to the right and one to the left. They follow x - y = 30k and x +
    // y = 30m, so the diamond at (30, 60) sits where k = -1 and m = 3 cross.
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
    // All the diamonds are gathered into one path and filled at once; at 10 wide on a spacing of
    // 30 they never touch.
    SetColor(cr, gold);
    cairo_fill(cr);
    // Central oval cartouche.
    cairo_save(cr);
    cairo_translate(cr, kCardW / 2.0, kCardH / 2.0);
    // Scaling turns the unit circle into an oval with radii 78 and 108. The path survives the
    // restore, which comes before the stroke so that the pen is not stretched as well.
    cairo_scale(cr, 78, 108);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColor(cr, base);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    SetColor(cr, gold);
    cairo_stroke(cr);
    for (int s = 0; s < 4; ++s) {
        // The quarter turn back puts suit 0 at the top, since y grows downwards; suits 1, 2 and 3
        // follow at the right, bottom and left. The offsets are 56 up and down but 40 sideways, to
        // suit the oval.
        const double a = s * M_PI / 2 - M_PI / 2;
        DrawPip(cr, s, kCardW / 2.0 + 40 * std::cos(a), kCardH / 2.0 + 56 * std::sin(a), 34, false, gold);
    }
}

void Waves(cairo_t* cr, Rgba base) {
    SetColor(cr, base);
    cairo_paint(cr);
    // Overlapping scallops, each a set of nested arcs.
    const double r = 34;
    // Rows are 0.6 * 34 = 20.4 apart while a scallop reaches 34 down, so each row covers the lower
    // part of the one before. The drawing order from top to bottom therefore matters.
    for (int row = -1; row < static_cast<int>(kCardH / (r * 0.6)) + 2; ++row) {
        const double y = row * r * 0.6;
        for (int col = -1; col < static_cast<int>(kCardW / r) + 2; ++col) {
            // Odd rows move half a column. Row -1 counts as odd too, because -1 % 2 is -1 and not
            // zero.
            const double x = col * r * 1.0 + (row % 2 ? r / 2 : 0);
            for (int k = 0; k < 4; ++k) {
                // The radii fall from 34 through 25.84 and 17.68 to 9.52. The largest must be
                // filled first or it would hide the others.
                const double rr = r * (1.0 - k * 0.24);
                // With y growing downwards, the angles from pi to 2 pi trace the upper half of the
                // circle; the two lines below add a straight skirt that hides what lies beneath.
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
    RoundedRect(cr, 22, 22, kCardW - 2 * kBackInset - 44, kCardH - 2 * kBackInset - 44, 10);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0xf2d8a0, 0.85));
    cairo_stroke(cr);
}

void Medallion(cairo_t* cr, Rgba base) {
    // The centre is that of the field, not of the card, as the origin is already at the field's
    // corner.
    const double cx = (kCardW - 2 * kBackInset) / 2, cy = (kCardH - 2 * kBackInset) / 2;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 10, cx, cy, 260);
    const Rgba inner = Lighter(base, 0.18);
    cairo_pattern_add_color_stop_rgb(p, 0, inner.r, inner.g, inner.b);
    cairo_pattern_add_color_stop_rgb(p, 1, base.r, base.g, base.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context holds its own reference to the source pattern, so this only gives up ours.
    cairo_pattern_destroy(p);
    const Rgba gold = Hex(0xe0bd68);
    // Rays from the centre.
    for (int i = 0; i < 48; ++i) {
        // Forty-eight steps of pi / 24 make the full turn, 7.5 degrees apart. Each ray is 0.05
        // radians wide, about 3 degrees, and its length of 400 relies on the clip to trim it.
        const double a = i * M_PI / 24;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + 400 * std::cos(a - 0.025), cy + 400 * std::sin(a - 0.025));
        cairo_line_to(cr, cx + 400 * std::cos(a + 0.025), cy + 400 * std::sin(a + 0.025));
        cairo_close_path(cr);
    }
    SetColor(cr, Hex(0xffffff, 0.07));
    cairo_fill(cr);
    for (int ring = 0; ring < 3; ++ring) {
        // The rings have radii 66, 80 and 94, the middle one drawn thicker; the gold star's points
        // at 62 stay just inside the first.
        cairo_arc(cr, cx, cy, 66 + ring * 14, 0, 2 * M_PI);
        cairo_set_line_width(cr, ring == 1 ? 3 : 1.5);
        SetColor(cr, gold);
        cairo_stroke(cr);
    }
    Star(cr, cx, cy, 8, 62, 28);
    SetColor(cr, gold);
    cairo_fill(cr);
    // Turned by pi / 8, half the angle between two of the eight points, so the inner star points
    // into the notches of the gold one.
    Star(cr, cx, cy, 8, 30, 14, M_PI / 8);
    SetColor(cr, base);
    cairo_fill(cr);
    // Small stars in the corners of the field.
    const double fx = cx * 2, fy = cy * 2;
    // Only the first entry names its type; the braced entries after it take theirs from it.
    for (auto [x, y] : {std::pair{30.0, 30.0}, {fx - 30, 30.0}, {30.0, fy - 30}, {fx - 30, fy - 30}}) {
        Star(cr, x, y, 4, 16, 5);
        SetColor(cr, gold);
        cairo_fill(cr);
    }
    RoundedRect(cr, 10, 10, fx - 20, fy - 20, 8);
    // No colour is set here, so the frame uses the gold left by the last corner star.
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Crossing bands of two widths over the base, the threads showing through where they overlap.
void Tartan(cairo_t* cr, Rgba base) {
    SetColor(cr, base);
    cairo_paint(cr);
    const double fw = kCardW - 2 * kBackInset, fh = kCardH - 2 * kBackInset;
    // The first pass draws the upright bands, the second the level ones. Both repeat every 80: a
    // dark band of 26, then a light thread of 5 starting at 44.
    for (int pass = 0; pass < 2; ++pass) {
        for (double d = 0; d < (pass ? fh : fw) + 80; d += 80) {
            if (pass) cairo_rectangle(cr, 0, d, fw, 26);
            else cairo_rectangle(cr, d, 0, 26, fh);
            // Each band is filled separately, so the translucent colours add up at crossings: two
            // dark bands cover 1 - 0.55 * 0.55, about 0.70, against 0.45 for one.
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
    // Each thread travels fh to the right on its way down, so the first must start at -fh to reach
    // the lower left corner.
    for (double d = -fh; d < fw + fh; d += 6) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + fh, fh);
    }
    cairo_stroke(cr);
}

// Rays from the lower middle, alternately light and dark, with a rising sun.
void Sunburst(cairo_t* cr, Rgba base) {
    const double fw = kCardW - 2 * kBackInset, fh = kCardH - 2 * kBackInset;
    SetColor(cr, base);
    cairo_paint(cr);
    const double cx = fw / 2, cy = fh * 0.62;
    // Stepping by two leaves a gap after each ray: i = 0 covers 0 to 10 degrees, i = 2 covers 20
    // to 30, and so on for 18 rays.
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

// Zigzag bands across the back, every other one lighter, inside a thin gold frame.
void Chevron(cairo_t* cr, Rgba base) {
    const double fw = kCardW - 2 * kBackInset, fh = kCardH - 2 * kBackInset;
    SetColor(cr, base);
    cairo_paint(cr);
    const double band = 34, step = 26, rise = 16;
    // A band is only 17 high within a spacing of 34, so the ground shows as a stripe of equal
    // height between bands. Starting at row -1 covers the top edge.
    for (int row = -1; row * band < fh + band; ++row) {
        const double y = row * band;
        cairo_move_to(cr, -step, y + rise);
        for (int i = 0; i * step <= fw + 2 * step; ++i) cairo_line_to(cr, i * step - step, y + (i % 2 ? 0 : rise));
        // Walks back from the same last step the top edge ended on, 17 lower, so the outline
        // closes without crossing itself. In row 0 the top runs 16, 0, 16 and the bottom 33, 17,
        // 33.
        for (int i = static_cast<int>((fw + 2 * step) / step); i >= 0; --i)
            cairo_line_to(cr, i * step - step, y + band / 2 + (i % 2 ? 0 : rise));
        cairo_close_path(cr);
        // Row -1 has a remainder of -1, which counts as true, so it is dark like the other odd
        // rows.
        SetColor(cr, row % 2 ? Darker(base, 0.18) : Lighter(base, 0.22));
        cairo_fill(cr);
    }
    RoundedRect(cr, 12, 12, fw - 24, fh - 24, 8);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0xe6c56f));
    cairo_stroke(cr);
}

// Staggered dots with a ringed centre holding a four-pointed star.
void Polka(cairo_t* cr, Rgba base) {
    const double fw = kCardW - 2 * kBackInset, fh = kCardH - 2 * kBackInset;
    SetColor(cr, base);
    cairo_paint(cr);
    const Rgba dot = Lighter(base, 0.3);
    for (int row = 0; row * 24 < fh + 24; ++row)
        for (int col = 0; col * 24 < fw + 24; ++col) {
            // Without a new sub-path, cairo would join each circle to the end of the previous one
            // with a straight line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, col * 24 + (row % 2 ? 12 : 0), row * 24, 5, 0, 2 * M_PI);
        }
    SetColor(cr, dot);
    cairo_fill(cr);
    const double cx = fw / 2, cy = fh / 2;
    cairo_arc(cr, cx, cy, 70, 0, 2 * M_PI);
    SetColor(cr, base);
    // Filling with the ground colour wipes out the dots under the plaque, and the kept path is
    // then stroked as its ring.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 6);
    SetColor(cr, Hex(0xf4ead2));
    cairo_stroke(cr);
    Star(cr, cx, cy, 4, 48, 14);
    SetColor(cr, Hex(0xf2a93b));
    cairo_fill(cr);
}

// Overlapping circles on a hexagonal grid, the petals of a rosette in gold lines.
void Rosette(cairo_t* cr, Rgba base) {
    const double fw = kCardW - 2 * kBackInset, fh = kCardH - 2 * kBackInset;
    cairo_pattern_t* p = cairo_pattern_create_radial(fw / 2, fh / 2, 20, fw / 2, fh / 2, 300);
    const Rgba inner = Lighter(base, 0.15);
    cairo_pattern_add_color_stop_rgb(p, 0, inner.r, inner.g, inner.b);
    cairo_pattern_add_color_stop_rgb(p, 1, base.r, base.g, base.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // Rows stand 31.18 apart and alternate by 18, so neighbouring centres are 36 apart in every
    // direction, the same as the radius. Each circle thus passes through its neighbours' centres,
    // which forms the petals.
    const double r = 36, dy = r * std::sqrt(3.0) / 2;
    cairo_new_path(cr);
    for (int row = -1; row * dy < fh + r; ++row)
        for (int col = -1; col * r < fw + r; ++col) {
            // Rows are counted from the middle, so one row of centres lies exactly on fh / 2
            // whatever the height; row -1 then falls at most one row spacing above the top edge.
            const double x = col * r + (row % 2 ? r / 2 : 0), y = fh / 2 + (row - static_cast<int>(fh / 2 / dy)) * dy;
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        }
    cairo_set_line_width(cr, 1.6);
    SetColor(cr, Hex(0xe3c16f, 0.55));
    // One stroke for all circles keeps the translucent gold even where lines cross.
    cairo_stroke(cr);
    RoundedRect(cr, 10, 10, fw - 20, fh - 20, 8);
    cairo_set_line_width(cr, 2.5);
    SetColor(cr, Hex(0xe3c16f));
    cairo_stroke(cr);
}

// A fine checkerboard with a white diamond plaque bearing a diamond pip.
void Checker(cairo_t* cr, Rgba base) {
    const double fw = kCardW - 2 * kBackInset, fh = kCardH - 2 * kBackInset;
    SetColor(cr, base);
    cairo_paint(cr);
    // Only squares with an odd row plus column are added, such as row 0, column 1 at x 18 to 36;
    // the ground shows through as the others. Squares at the far edges may overrun and need the
    // clip.
    const double sq = 18;
    for (int row = 0; row * sq < fh; ++row)
        for (int col = 0; col * sq < fw; ++col)
            if ((row + col) % 2) cairo_rectangle(cr, col * sq, row * sq, sq, sq);
    SetColor(cr, Darker(base, 0.3));
    cairo_fill(cr);
    const double cx = fw / 2, cy = fh / 2;
    cairo_move_to(cr, cx, cy - 110);
    cairo_line_to(cr, cx + 80, cy);
    cairo_line_to(cr, cx, cy + 110);
    cairo_line_to(cr, cx - 80, cy);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xfaf4ea));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    SetColor(cr, Darker(base, 0.45));
    cairo_stroke(cr);
    DrawPip(cr, 1, cx, cy, 70, false, base);
}

// A night sky: scattered stars of a few sizes round a crescent moon.
void Night(cairo_t* cr, Rgba base) {
    const double fw = kCardW - 2 * kBackInset, fh = kCardH - 2 * kBackInset;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, fh);
    const Rgba top = Darker(base, 0.35), bottom = Lighter(base, 0.12);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // The fixed seed gives the same sky on every run. The numbers are drawn in a set order, so an
    // added or removed call changes every star after it.
    uint32_t seed = 0x5eed1234u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // Uses the upper 24 bits, giving values from 0 up to but not including 1; the unsigned
        // arithmetic above wraps by definition.
        return (seed >> 8) / static_cast<double>(1u << 24);
    };
    for (int i = 0; i < 70; ++i) {
        // Multiplying two random numbers favours low results, so most stars stay near 1.5 and few
        // come close to 5.5.
        const double x = next() * fw, y = next() * fh, size = 1.5 + 4 * next() * next();
        Star(cr, x, y, 4, size * 2, size * 0.6, next() * M_PI);
        SetColor(cr, Hex(0xfff4cf, 0.5 + 0.5 * next()));
        cairo_fill(cr);
    }
    const double cx = fw / 2, cy = fh / 2;
    // The moon is cut out inside a group, because the clear operator would otherwise erase the sky
    // as well. Popping the group also restores the normal operator.
    cairo_push_group(cr);
    cairo_arc(cr, cx, cy, 58, 0, 2 * M_PI);
    SetColor(cr, Hex(0xf7d77c));
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // The cutting disc is moved 26 right and 14 up and reaches past the moon's edge there, which
    // leaves a crescent on the lower left.
    cairo_arc(cr, cx + 26, cy - 14, 50, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    RoundedRect(cr, 10, 10, fw - 20, fh - 20, 8);
    cairo_set_line_width(cr, 2);
    SetColor(cr, Hex(0xf7d77c, 0.8));
    cairo_stroke(cr);
}

}  // namespace

Rgba BackBase(int pattern) {
    static const uint32_t bases[kBackPatterns] = {0x1f3b78, 0x7c1830, 0x0f5a45, 0x1d6b47, 0xc2522b,
                                                  0x136f74, 0x2a2f6e, 0x4b1d5e, 0x9c1f24, 0x16305e};
    // The second remainder handles negative numbers: -1 gives -1, then 9, the last pattern, while
    // 10 gives 0.
    return Hex(bases[((pattern % kBackPatterns) + kBackPatterns) % kBackPatterns]);
}

void DrawBackPattern(cairo_t* cr, int pattern) {
    using Draw = void (*)(cairo_t*, Rgba);
    // If kBackPatterns grows without a new entry here, the remaining places are null pointers, and
    // calling one is undefined; the colour table would silently give black.
    static const Draw draws[kBackPatterns] = {Lattice, Waves, Medallion, Tartan,  Sunburst,
                                              Chevron, Polka, Rosette,   Checker, Night};
    const int p = ((pattern % kBackPatterns) + kBackPatterns) % kBackPatterns;
    draws[p](cr, BackBase(p));
}

}  // namespace artgen
