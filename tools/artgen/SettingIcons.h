// Glyphs of the settings, statistics and language screens, drawn in white on the 96 x 96 icon grid.
#pragma once

#include <cairo.h>

namespace artgen::setting_icons {

void Sound(cairo_t* cr);
void Bolt(cairo_t* cr);
void Cards(cairo_t* cr);
void Hand(cairo_t* cr);
void Chart(cairo_t* cr);
void Globe(cairo_t* cr);
void Mail(cairo_t* cr);
void Book(cairo_t* cr);
void Exit(cairo_t* cr);
void Shield(cairo_t* cr);
void Document(cairo_t* cr);
void Crown(cairo_t* cr);

}  // namespace artgen::setting_icons
