// Card faces: index corners, pip layouts for the number cards, the ace, and the dispatch to court pictures.
#include "Faces.h"

#include "../../src/table/CardSuits.h"
#include "Pips.h"

#include <cmath>
#include <utility>
#include <vector>

namespace artgen {

// Draws complete card faces: DrawFace lays down the blank card, an optional inner frame and two
// index corners, then chooses the centre picture by rank. The ace goes to DrawAce, number cards
// take their centres from PipLayout, and higher ranks go to one of the two court painters. The
// theme travels through these steps as a read-only reference, and SuitColour is the shared source
// of the suit colour, so corners and pips match. The theme table is built on the first call and
// handed out by reference.
const std::vector<FaceTheme>& FaceThemes() {
    static const std::vector<FaceTheme> themes = {
        {"001", "poker_front_classic", Hex(0xffffff), Hex(0xa9aeb8), Hex(0x1b1d24), Hex(0xc8182f), Hex(0xc89b3c),
         Hex(0xfdf6e6), Font::SansBold, Font::SansCondensedBold, Font::SerifBold, CourtStyle::Figure, false},
        {"002", "poker_front_parchment", Hex(0xfcf5e3), Hex(0xb89450), Hex(0x26221e), Hex(0xa8162c), Hex(0xb8903e),
         Hex(0xf6ead0), Font::SerifBold, Font::SerifCondensedBold, Font::SerifBold, CourtStyle::Monogram, true},
        // Spades black, hearts red, clubs green, diamonds blue (suit indices 0 to 3).
        {"003",
         "poker_front_four_colour",
         Hex(0xffffff),
         Hex(0x9aa1ad),
         Hex(0x15171c),
         Hex(0xd0142c),
         Hex(0xc89b3c),
         Hex(0xf3f6fb),
         Font::SansBold,
         Font::SansCondensedBold,
         Font::SansBold,
         CourtStyle::Monogram,
         false,
         true,
         {{Hex(0x15171c), Hex(0xd0142c), Hex(0x13813a), Hex(0x1450c8)}},
         1.32},
    };
    return themes;
}

// The four_colour flag decides which table is read; otherwise the red flag of the suit picks
// between the theme's two colours. The suit indexes the arrays unchecked, so it has to be 0 to 3.
Rgba SuitColour(const FaceTheme& theme, int suit) {
    if (theme.four_colour) return theme.suit_colours[static_cast<size_t>(suit)];
    return cardeloom::kCardSuits[static_cast<size_t>(suit)].red ? theme.red : theme.black;
}

// The empty entry at index 0 lets ranks 1 to 13 index the table directly, so 11 gives J. There is
// no range check.
std::string RankText(int rank) {
    static const char* names[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return names[rank];
}

namespace {

// Pip centres of the number cards. Columns and rows in card pixels; rows below the middle are drawn upside down.
constexpr double kLeft = 104, kCentre = 165, kRight = 226;
constexpr double kTop = 96, kBottom = 362;
// Works out to 229, half the card height, just as kCentre is half the width. Index corners, ace
// and pips therefore share one centre.
constexpr double kMid = (kTop + kBottom) / 2;
// The four-row cards split the 266 pixels between top and bottom into thirds, which puts these
// rows at about 184.7 and 273.3.
constexpr double kRow2 = kTop + (kBottom - kTop) / 3, kRow3 = kTop + 2 * (kBottom - kTop) / 3;

// Layouts grow from the four corner pips where possible. Ranks outside 2 to 10 give an empty list,
// so the caller draws no pips for them.
std::vector<std::pair<double, double>> PipLayout(int rank) {
    using P = std::vector<std::pair<double, double>>;
    const P side2 = {{kLeft, kTop}, {kRight, kTop}, {kLeft, kBottom}, {kRight, kBottom}};
    P p;
    switch (rank) {
        case 2: return {{kCentre, kTop}, {kCentre, kBottom}};
        case 3: return {{kCentre, kTop}, {kCentre, kMid}, {kCentre, kBottom}};
        case 4: return side2;
        case 5:
            p = side2;
            p.push_back({kCentre, kMid});
            return p;
        case 6:
            p = side2;
            p.insert(p.end(), {{kLeft, kMid}, {kRight, kMid}});
            return p;
        case 7:
            p = side2;
            // The seventh pip has no partner below, so this layout is not symmetrical; it sits at
            // y 162.5, halfway between the top and middle rows.
            p.insert(p.end(), {{kLeft, kMid}, {kRight, kMid}, {kCentre, (kTop + kMid) / 2}});
            return p;
        case 8:
            p = side2;
            p.insert(p.end(),
                     {{kLeft, kMid}, {kRight, kMid}, {kCentre, (kTop + kMid) / 2}, {kCentre, (kMid + kBottom) / 2}});
            return p;
        case 9:
            p = side2;
            p.insert(p.end(), {{kLeft, kRow2}, {kRight, kRow2}, {kLeft, kRow3}, {kRight, kRow3}, {kCentre, kMid}});
            return p;
        case 10:
            p = side2;
            p.insert(p.end(), {{kLeft, kRow2},
                               {kRight, kRow2},
                               {kLeft, kRow3},
                               {kRight, kRow3},
                               {kCentre, (kTop + kRow2) / 2},
                               {kCentre, (kRow3 + kBottom) / 2}});
            return p;
        default: return {};
    }
}

// Rank and small pip in the top-left corner; drawn again turned half a circle for the bottom-right.
void DrawIndex(cairo_t* cr, const FaceTheme& theme, int suit, int rank) {
    const Rgba colour = SuitColour(theme, suit);
    const std::string text = RankText(rank);
    const bool ten = rank == 10;
    SetFont(cr, ten ? theme.index_font_ten : theme.index_font, ten ? 56 : 62);
    double w = 0, h = 0;
    TextInk(cr, text, w, h);
    const double k = theme.index_scale;
    const double target_h = 54 * k;  // cap height in pixels, the same for every rank
    // Scaling by the measured ink height cancels differences between fonts and glyphs, so the font
    // size set above does not decide the final height.
    const double s = target_h / h;
    cairo_save(cr);
    cairo_translate(cr, 40 * (1 + (k - 1) * 0.6), 43 * k);
    // The horizontal scale is capped separately, so wide text such as 10 is squeezed to 56 * k
    // pixels while keeping its full height. The lower bound of 1 on w avoids dividing by zero.
    cairo_scale(cr, std::min(s, 56.0 * k / std::max(w, 1.0)), s);
    TextPathCentred(cr, text, 0, 0);
    SetColor(cr, colour);
    cairo_fill(cr);
    cairo_restore(cr);
    // Position and size grow more slowly than index_scale: at 1.32 the pip is centred at x 47.68
    // and is 48.72 tall, not 55.44.
    DrawPip(cr, suit, 40 * (1 + (k - 1) * 0.6), 100 * k, 42 * (1 + (k - 1) * 0.5), false, colour);
}

void DrawAce(cairo_t* cr, const FaceTheme& theme, int suit) {
    const Rgba colour = SuitColour(theme, suit);
    if (theme.ace_ornament) {
        cairo_set_line_width(cr, 2);
        SetColor(cr, theme.gold);
        cairo_arc(cr, kCentre, kMid, 104, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_arc(cr, kCentre, kMid, 96, 0, 2 * M_PI);
        cairo_stroke(cr);
        for (int i = 0; i < 12; ++i) {
            const double a = i * M_PI / 6;
            // Radius 100 runs midway between the two gold circles at 96 and 104.
            DrawPip(cr, suit, kCentre + 100 * std::cos(a), kMid + 100 * std::sin(a), 14, false, colour);
        }
    } else {
        cairo_set_line_width(cr, 3);
        SetColor(cr, Mix(colour, Hex(0xffffff), 0.8));
        cairo_arc(cr, kCentre, kMid, 96, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    DrawPip(cr, suit, kCentre, kMid + 4, 132, false, colour);
}

}  // namespace

void DrawFace(Image& image, const FaceTheme& theme, int suit, int rank) {
    cairo_t* cr = image.cr();
    DrawCardBlank(cr, theme.paper, theme.border);
    // The frame depends on the theme's court style and not on the rank, so number cards and aces
    // of such a theme get it too.
    if (theme.court_style == CourtStyle::Monogram) {
        CardOutline(cr, 9);
        cairo_set_line_width(cr, 1.5);
        SetColor(cr, Mix(theme.gold, theme.paper, 0.35));
        cairo_stroke(cr);
    }
    // The second pass moves the origin to the far corner and turns it by half a circle, so a point
    // at (40, 43) lands at (290, 415). The restore matters because the centre picture below uses
    // unrotated coordinates.
    for (int half = 0; half < 2; ++half) {
        cairo_save(cr);
        if (half == 1) {
            cairo_translate(cr, kCardW, kCardH);
            cairo_rotate(cr, M_PI);
        }
        DrawIndex(cr, theme, suit, rank);
        cairo_restore(cr);
    }
    if (rank == 1) {
        DrawAce(cr, theme, suit);
    } else if (rank <= 10) {
        // The extra pixel keeps pips lying exactly on the middle row upright, whatever the
        // rounding of kMid.
        for (auto [x, y] : PipLayout(rank)) DrawPip(cr, suit, x, y, 56, y > kMid + 1, SuitColour(theme, suit));
    } else if (theme.court_style == CourtStyle::Figure) {
        DrawCourtFigure(cr, theme, suit, rank);
    } else {
        DrawCourtMonogram(cr, theme, suit, rank);
    }
}

}  // namespace artgen
