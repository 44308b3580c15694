// Suit pips drawn as vector shapes, and the shared outline of a card.
#include "Pips.h"

#include <cmath>

namespace artgen {
namespace {

// Every pip is drawn in a unit box centred on the origin, one unit tall.
void Heart(cairo_t* cr) {
    cairo_move_to(cr, 0, 0.47);
    cairo_curve_to(cr, -0.16, 0.30, -0.5, 0.06, -0.5, -0.19);
    cairo_arc(cr, -0.25, -0.19, 0.25, M_PI, 2 * M_PI);
    cairo_arc(cr, 0.25, -0.19, 0.25, M_PI, 2 * M_PI);
    cairo_curve_to(cr, 0.5, 0.06, 0.16, 0.30, 0, 0.47);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Stem(cairo_t* cr) {
    // The stem starts well inside the lobes so no seam shows where the two shapes meet.
    cairo_move_to(cr, -0.06, 0.0);
    cairo_curve_to(cr, -0.05, 0.34, -0.14, 0.45, -0.24, 0.5);
    cairo_line_to(cr, 0.24, 0.5);
    cairo_curve_to(cr, 0.14, 0.45, 0.05, 0.34, 0.06, 0.0);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Spade(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.14, -0.30, 0.5, -0.13, 0.5, 0.10);
    cairo_arc(cr, 0.25, 0.10, 0.25, 0, M_PI);
    cairo_arc(cr, -0.25, 0.10, 0.25, 0, M_PI);
    cairo_curve_to(cr, -0.5, -0.13, -0.14, -0.30, 0, -0.5);
    cairo_close_path(cr);
    cairo_fill(cr);
    Stem(cr);
}

void Club(cairo_t* cr) {
    const double r = 0.215;
    cairo_arc(cr, 0, -0.27, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, -0.26, 0.07, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 0.26, 0.07, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 0, -0.02, 0.14, 0, 2 * M_PI);
    cairo_fill(cr);
    Stem(cr);
}

void Diamond(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.12, -0.28, 0.26, -0.13, 0.40, 0);
    cairo_curve_to(cr, 0.26, 0.13, 0.12, 0.28, 0, 0.5);
    cairo_curve_to(cr, -0.12, 0.28, -0.26, 0.13, -0.40, 0);
    cairo_curve_to(cr, -0.26, -0.13, -0.12, -0.28, 0, -0.5);
    cairo_close_path(cr);
    cairo_fill(cr);
}

}  // namespace

void DrawPip(cairo_t* cr, int suit, double cx, double cy, double size, bool flipped, Rgba colour) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    if (flipped) cairo_rotate(cr, M_PI);
    SetColor(cr, colour);
    switch (suit) {
        case 0: Spade(cr); break;
        case 1: Heart(cr); break;
        case 2: Club(cr); break;
        default: Diamond(cr); break;
    }
    cairo_restore(cr);
}

void CardOutline(cairo_t* cr, double inset) {
    RoundedRect(cr, inset, inset, kCardW - 2 * inset, kCardH - 2 * inset, kCardRadius - inset * 0.6);
}

void DrawCardBlank(cairo_t* cr, Rgba paper, Rgba border) {
    CardOutline(cr, 1);
    SetColor(cr, paper);
    cairo_fill_preserve(cr);
    // A faint shade towards the edges keeps white cards from looking flat on a bright table.
    cairo_pattern_t* shade = cairo_pattern_create_radial(kCardW / 2.0, kCardH / 2.0, kCardH * 0.35, kCardW / 2.0,
                                                         kCardH / 2.0, kCardH * 0.62);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.06);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    CardOutline(cr, 2);
    cairo_set_line_width(cr, 2.5);
    SetColor(cr, border);
    cairo_stroke(cr);
}

}  // namespace artgen
