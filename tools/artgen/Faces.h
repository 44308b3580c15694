// Card faces: the look of a face theme and the drawing of its 52 faces.
#pragma once

#include "Canvas.h"

#include <array>
#include <string>

namespace artgen {

enum class CourtStyle { Figure, Monogram };

struct FaceTheme {
    std::string number;  // folder number, "001"
    std::string name;    // catalogue identifier
    Rgba paper, border;  // card stock and its edge line
    Rgba black, red;     // suit colours by parity
    Rgba gold;           // ornaments and frames
    Rgba frame_tint;     // fill inside the court frame
    Font index_font, index_font_ten;
    Font court_letter_font;
    CourtStyle court_style;
    bool ace_ornament;  // a ring of small pips around the ace
    // Four-colour fronts give every suit its own colour (by suit index) and larger corner indices, for
    // players who tell suits apart by colour.
    bool four_colour = false;
    std::array<Rgba, 4> suit_colours{};
    double index_scale = 1.0;
};

const std::vector<FaceTheme>& FaceThemes();

// Draws the face of suit index 0..3 and rank 1..13 (1 ace, 11 jack, 12 queen, 13 king).
void DrawFace(Image& image, const FaceTheme& theme, int suit, int rank);

// Court pictures; live in Courts.cpp.
void DrawCourtFigure(cairo_t* cr, const FaceTheme& theme, int suit, int rank);
void DrawCourtMonogram(cairo_t* cr, const FaceTheme& theme, int suit, int rank);

Rgba SuitColour(const FaceTheme& theme, int suit);
std::string RankText(int rank);

}  // namespace artgen
