// Suit pips drawn as vector shapes, and the shared outline of a card.
#pragma once

#include "Canvas.h"

namespace artgen {

// Cards are drawn at twice the 165 x 229 canvas size for crisp display.
inline constexpr int kCardW = 330;
inline constexpr int kCardH = 458;
inline constexpr double kCardRadius = 24;

// Fills the pip of suit index 0..3 centred on (cx, cy), size tall, upside down when flipped.
void DrawPip(cairo_t* cr, int suit, double cx, double cy, double size, bool flipped, Rgba colour);

// Adds the rounded card outline, inset by the given margin, to the path.
void CardOutline(cairo_t* cr, double inset = 0);

// Paper, soft inner shade and a thin border: the blank card every face starts from.
void DrawCardBlank(cairo_t* cr, Rgba paper, Rgba border);

}  // namespace artgen
