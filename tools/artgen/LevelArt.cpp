// Drawn with the same palette as the UI kit: gold rims, deep blue and the kit's red.
#include "LevelArt.h"

#include <cmath>

namespace artgen {

namespace {
// Paints small interface pictures, one function per picture, by stacking layers from back to
// front: shadow or glow, rim, gradient body, then highlights. Sizes follow the image's width and
// height apart from some fixed pixel margins. Cairo drops the path after a plain fill or stroke,
// so a shape is rebuilt for its next layer or kept with a preserving fill. Hexagon adds an outline
// without painting it, so the caller chooses the colour.
void Hexagon(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 6; ++i) {
        // Starting at 30 degrees puts corners at 90 and 270 degrees, so the hexagon stands on a
        // point with upright sides.
        double a = M_PI / 6 + i * M_PI / 3;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}
}  // namespace

void LevelBadge(Image& image) {
    cairo_t* cr = image.cr();
    // Both axes use the half width as centre, so the image is expected to be square. The margin of
    // 6 leaves room for the shadow, whose lowest point is 2 pixels above the bottom edge.
    const double c = image.width() / 2.0, r = c - 6;
    Hexagon(cr, c, c + 4, r);
    SetColor(cr, Hex(0x000000, 0.3));
    cairo_fill(cr);
    Hexagon(cr, c, c, r);
    SetColor(cr, Hex(0xe8b84c));
    cairo_fill(cr);
    // Leaves 16 percent of the radius as gold rim; in a 128 pixel image r is 58 and the rim is
    // about 9 pixels at the corners.
    Hexagon(cr, c, c, r * 0.84);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, c - r, 0, c + r);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.33, 0.62, 1.0);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.13, 0.30, 0.75);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern until another source is set, so this
    // releases just the one held here.
    cairo_pattern_destroy(p);
    // Gloss on the upper half.
    cairo_save(cr);
    Hexagon(cr, c, c, r * 0.84);
    // Confines the plain rectangle to the blue face, so the gloss does not spill over the rim. The
    // restore below lifts the clip again.
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, image.width(), c * 0.92);
    SetColor(cr, Hex(0xffffff, 0.16));
    cairo_fill(cr);
    cairo_restore(cr);
}

void ExperienceGem(Image& image) {
    cairo_t* cr = image.cr();
    const double w = image.width(), h = image.height(), c = w / 2;
    RadialGlow(cr, c, h / 2, c, Hex(0x9fe7ff, 0.55));
    cairo_move_to(cr, c, h * 0.1);
    cairo_line_to(cr, w * 0.86, h * 0.42);
    cairo_line_to(cr, c, h * 0.92);
    cairo_line_to(cr, w * 0.14, h * 0.42);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, h * 0.1, 0, h * 0.92);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.62, 0.95, 1.0);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.10, 0.45, 0.95);
    cairo_set_source(cr, p);
    // Keeps the outline for the dark edge stroked below.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 2.5);
    SetColor(cr, Hex(0x0b3a8a));
    cairo_stroke(cr);
    // The top facets.
    cairo_move_to(cr, w * 0.14, h * 0.42);
    cairo_line_to(cr, w * 0.86, h * 0.42);
    // One unbroken line goes down the left facet to the bottom tip and back up the right one.
    cairo_move_to(cr, c, h * 0.1);
    cairo_line_to(cr, w * 0.36, h * 0.42);
    cairo_line_to(cr, c, h * 0.92);
    cairo_line_to(cr, w * 0.64, h * 0.42);
    cairo_line_to(cr, c, h * 0.1);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, Hex(0xffffff, 0.55));
    cairo_stroke(cr);
}

void LightRays(Image& image) {
    cairo_t* cr = image.cr();
    const double c = image.width() / 2.0;
    for (int i = 0; i < 16; ++i) {
        // Rays are 22.5 degrees apart and about 16.4 degrees wide, which leaves gaps of roughly 6
        // degrees.
        double a = i * M_PI / 8, spread = M_PI / 22;
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, c, a - spread, a + spread);
        cairo_close_path(cr);
    }
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(p, 0, 1.0, 0.96, 0.7, 0.95);
    // Alpha reaches zero at the radius where the wedges end, so the rays fade out without a hard
    // edge.
    cairo_pattern_add_color_stop_rgba(p, 1, 1.0, 0.86, 0.4, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    RadialGlow(cr, c, c, c * 0.55, Hex(0xfff4c0, 0.9));
}

void RedDot(Image& image) {
    cairo_t* cr = image.cr();
    const double c = image.width() / 2.0;
    cairo_arc(cr, c, c, c - 2, 0, 2 * M_PI);
    SetColor(cr, Hex(0xffffff));
    cairo_fill(cr);
    // Four pixels less than the white disc, which remains visible as a ring.
    cairo_arc(cr, c, c, c - 6, 0, 2 * M_PI);
    // The inner circle sits up and to the left of the centre, so the light red reads as a
    // highlight.
    cairo_pattern_t* p = cairo_pattern_create_radial(c * 0.8, c * 0.7, 1, c, c, c);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.42, 0.42);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.82, 0.10, 0.14);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Pill(Image& image) {
    cairo_t* cr = image.cr();
    const double w = image.width(), h = image.height();
    // A radius of half the height gives fully round ends. The shadow is 2 pixels lower than the
    // body and shows beneath it.
    RoundedRect(cr, 2, 4, w - 4, h - 6, (h - 6) / 2);
    SetColor(cr, Hex(0x000000, 0.35));
    cairo_fill(cr);
    RoundedRect(cr, 2, 2, w - 4, h - 6, (h - 6) / 2);
    SetColor(cr, Hex(0x0c1f15, 0.88));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0xd9a441));
    cairo_stroke(cr);
}

void RewardCardBack(Image& image) {
    cairo_t* cr = image.cr();
    const double w = image.width(), h = image.height();
    RoundedRect(cr, 4, 6, w - 8, h - 8, 22);
    SetColor(cr, Hex(0x000000, 0.3));
    cairo_fill(cr);
    RoundedRect(cr, 4, 4, w - 8, h - 10, 22);
    SetColor(cr, Hex(0xe8b84c));
    cairo_fill(cr);
    // Inset by 10 pixels from the gold shape on every side: that one ends at h - 6, this one at h
    // - 16.
    RoundedRect(cr, 14, 14, w - 28, h - 30, 14);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 14, 0, h - 16);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.30, 0.52, 0.95);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.12, 0.26, 0.66);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    Star(cr, w / 2, h / 2 - 4, 5, w * 0.26, w * 0.11);
    SetColor(cr, Hex(0xf6d27a));
    cairo_fill(cr);
}

}  // namespace artgen
