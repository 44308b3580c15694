// The printed patterns of the card backs, each drawn into the field inside a back's white margin.
#pragma once

#include "Canvas.h"

namespace artgen {

inline constexpr double kBackInset = 16;  // white margin around the printed pattern of a back
inline constexpr int kBackPatterns = 10;
// Colour of each pattern's ground.
Rgba BackBase(int pattern);
// Draws pattern 0 to kBackPatterns - 1 with the field's top left corner at the origin.
void DrawBackPattern(cairo_t* cr, int pattern);

}  // namespace artgen
