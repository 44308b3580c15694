// Settings glyphs: speaker, bolt, fanned cards, hand, bar chart, globe, envelope, book, exit door,
// shield, page and crown. Clear strokes cut details out of filled shapes.
#include "SettingIcons.h"

#include "Canvas.h"

#include <cmath>

namespace artgen::setting_icons {
namespace {

// Draws single-colour glyphs in fixed coordinates on a 96 x 96 grid whose middle is C. No function
// here sets a colour or a scale, so the caller must prepare both on the context. Solid parts are
// laid down first, then Cut erases details from them, which means the order within a glyph
// matters. Erasing also removes anything else already on that surface, so a glyph with cuts needs
// a surface of its own until it is finished. Line width, caps and joins stay changed on the
// context after a call.
constexpr double C = 48;

// Uses up the current path. Round caps reach half the width past the end points, so a line of
// width 10 is 5 units longer at either end.
void Stroke(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Runs draw with the clear operator, so what it paints is cut out of the glyph.
template <typename Draw>
void Cut(cairo_t* cr, Draw draw) {
    // Clear makes pixels transparent whatever the source colour is. The callback must do its own
    // fill or stroke, since a path left behind would be painted later with the normal operator.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    draw();
    // Puts back OVER rather than the operator found on entry, so cuts must not be nested and
    // callers should be drawing with OVER.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

}  // namespace

void Sound(cairo_t* cr) {
    cairo_move_to(cr, 14, 38);
    cairo_line_to(cr, 30, 38);
    cairo_line_to(cr, 50, 20);
    cairo_line_to(cr, 50, 76);
    cairo_line_to(cr, 30, 58);
    cairo_line_to(cr, 14, 58);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Both waves are quarter circles around the middle of the speaker's mouth. The fill above
    // emptied the path; otherwise the arc would be joined to the cone by a line.
    cairo_arc(cr, 50, 48, 14, -M_PI / 4, M_PI / 4);
    Stroke(cr, 7);
    cairo_arc(cr, 50, 48, 28, -M_PI / 4, M_PI / 4);
    Stroke(cr, 7);
}

void Bolt(cairo_t* cr) {
    cairo_move_to(cr, 56, 8);
    cairo_line_to(cr, 20, 54);
    cairo_line_to(cr, 44, 54);
    cairo_line_to(cr, 36, 88);
    cairo_line_to(cr, 76, 38);
    cairo_line_to(cr, 52, 38);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Cards(cairo_t* cr) {
    // Three cards fanned from one corner, the front one with a cut-out pip.
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, C, 84);
        // Cards turn about a point 14 units below their lower edge, by -0.38, 0 and 0.38 radians.
        cairo_rotate(cr, (i - 1) * 0.38);
        RoundedRect(cr, -17, -64, 34, 50, 5);
        cairo_fill(cr);
        // The stroke straddles the card's edge, 1.5 units to either side, so it also bites into
        // cards drawn earlier and leaves a gap that separates them in one colour.
        Cut(cr, [&] {
            RoundedRect(cr, -17, -64, 34, 50, 5);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        });
        RoundedRect(cr, -14.5, -61.5, 29, 45, 4);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    Cut(cr, [&] {
        // This is the upright card's centre, 84 - 64 + 25 = 45, in grid coordinates because the
        // turn has been undone. The hole goes through whichever cards overlap there.
        cairo_arc(cr, C, 45, 7, 0, 2 * M_PI);
        cairo_fill(cr);
    });
}

void Hand(cairo_t* cr) {
    // An open hand: palm and four fingers, thumb to the left.
    RoundedRect(cr, 28, 46, 42, 40, 14);
    cairo_fill(cr);
    // Fingers are 11 units apart and 10 wide, which leaves a gap of 1 unit. They start at y 56,
    // inside the palm, so their lower caps are hidden.
    const double xs[] = {32, 43, 54, 65}, tops[] = {22, 14, 16, 24};
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, xs[i], 56);
        cairo_line_to(cr, xs[i], tops[i]);
        Stroke(cr, 10);
    }
    cairo_move_to(cr, 30, 66);
    cairo_line_to(cr, 16, 50);
    Stroke(cr, 10);
}

void Chart(cairo_t* cr) {
    // The bars differ in top and height but all end at y 82, for example 52 + 30 and 18 + 64.
    RoundedRect(cr, 16, 52, 16, 30, 3);
    RoundedRect(cr, 40, 34, 16, 48, 3);
    RoundedRect(cr, 64, 18, 16, 64, 3);
    cairo_fill(cr);
    cairo_move_to(cr, 10, 88);
    cairo_line_to(cr, 86, 88);
    Stroke(cr, 5);
}

void Globe(cairo_t* cr) {
    cairo_arc(cr, C, C, 36, 0, 2 * M_PI);
    Stroke(cr, 7);
    cairo_save(cr);
    cairo_translate(cr, C, C);
    // The squeeze applies while the ellipse is built and is undone before the stroke. The path
    // survives the restore, and the pen keeps an even width instead of being squeezed too.
    cairo_scale(cr, 0.45, 1);
    cairo_arc(cr, 0, 0, 36, 0, 2 * M_PI);
    cairo_restore(cr);
    Stroke(cr, 6);
    cairo_move_to(cr, 12, C);
    cairo_line_to(cr, 84, C);
    // At 18 units from the centre the circle is about 31 units wide to either side, so these
    // shorter lines end within the ring's stroke and do not stick out.
    cairo_move_to(cr, 20, 30);
    cairo_line_to(cr, 76, 30);
    cairo_move_to(cr, 20, 66);
    cairo_line_to(cr, 76, 66);
    Stroke(cr, 5);
}

void Mail(cairo_t* cr) {
    RoundedRect(cr, 10, 22, 76, 54, 7);
    cairo_fill(cr);
    // The V cut from the upper corners to the middle draws the flap in an otherwise solid
    // envelope.
    Cut(cr, [&] {
        cairo_move_to(cr, 14, 28);
        cairo_line_to(cr, C, 54);
        cairo_line_to(cr, 82, 28);
        Stroke(cr, 6);
    });
}

void Book(cairo_t* cr) {
    // An open book: two pages meeting at the spine, a few lines of text cut out.
    for (int side = -1; side <= 1; side += 2) {
        // The sign of side mirrors the same page outline to the left and right of the spine.
        cairo_move_to(cr, C, 26);
        cairo_curve_to(cr, C + side * 14, 16, C + side * 28, 16, C + side * 40, 20);
        cairo_line_to(cr, C + side * 40, 78);
        cairo_curve_to(cr, C + side * 28, 74, C + side * 14, 74, C, 84);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    Cut(cr, [&] {
        // The spine cut runs 2 units past the pages at top and bottom so that they are split along
        // their full height.
        cairo_move_to(cr, C, 24);
        cairo_line_to(cr, C, 86);
        Stroke(cr, 4);
        for (int side = -1; side <= 1; side += 2)
            for (int row = 0; row < 3; ++row) {
                // Lines start near the spine and rise 2 units outwards, to follow the slant of the
                // page.
                cairo_move_to(cr, C + side * 10, 36 + row * 12);
                cairo_line_to(cr, C + side * 30, 34 + row * 12);
                Stroke(cr, 3);
            }
    });
}

void Exit(cairo_t* cr) {
    // A door frame open on the right with an arrow leaving it.
    cairo_move_to(cr, 56, 22);
    cairo_line_to(cr, 56, 14);
    cairo_line_to(cr, 16, 14);
    cairo_line_to(cr, 16, 82);
    cairo_line_to(cr, 56, 82);
    cairo_line_to(cr, 56, 74);
    Stroke(cr, 8);
    // The shaft ends inside the arrowhead, which begins at x 68, so its round cap is hidden.
    cairo_move_to(cr, 34, C);
    cairo_line_to(cr, 78, C);
    Stroke(cr, 9);
    cairo_move_to(cr, 88, C);
    cairo_line_to(cr, 68, 32);
    cairo_line_to(cr, 68, 64);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Shield(cairo_t* cr) {
    // The two halves mirror each other about C: x 82 pairs with 14, and 62 with 34. Change both
    // sides together.
    cairo_move_to(cr, C, 10);
    cairo_curve_to(cr, 62, 18, 74, 20, 82, 20);
    cairo_curve_to(cr, 82, 56, 70, 76, C, 88);
    cairo_curve_to(cr, 26, 76, 14, 56, 14, 20);
    cairo_curve_to(cr, 22, 20, 34, 18, C, 10);
    cairo_close_path(cr);
    cairo_fill(cr);
    Cut(cr, [&] {
        cairo_move_to(cr, 32, 48);
        cairo_line_to(cr, 44, 60);
        cairo_line_to(cr, 66, 36);
        Stroke(cr, 8);
    });
}

void Document(cairo_t* cr) {
    cairo_move_to(cr, 20, 10);
    cairo_line_to(cr, 58, 10);
    cairo_line_to(cr, 76, 28);
    cairo_line_to(cr, 76, 86);
    cairo_line_to(cr, 20, 86);
    cairo_close_path(cr);
    cairo_fill(cr);
    Cut(cr, [&] {
        // The fold is cut just inside the slanted corner, which leaves a small separate triangle
        // as the turned-down flap.
        cairo_move_to(cr, 56, 10);
        cairo_line_to(cr, 56, 30);
        cairo_line_to(cr, 76, 30);
        Stroke(cr, 4);
        for (int row = 0; row < 3; ++row) {
            cairo_move_to(cr, 32, 46 + row * 13);
            cairo_line_to(cr, 64, 46 + row * 13);
            Stroke(cr, 5);
        }
    });
}

void Crown(cairo_t* cr) {
    cairo_move_to(cr, 12, 30);
    cairo_line_to(cr, 30, 52);
    cairo_line_to(cr, C, 20);
    cairo_line_to(cr, 66, 52);
    cairo_line_to(cr, 84, 30);
    cairo_line_to(cr, 78, 74);
    cairo_line_to(cr, 18, 74);
    cairo_close_path(cr);
    cairo_fill(cr);
    RoundedRect(cr, 18, 78, 60, 10, 3);
    cairo_fill(cr);
    for (double x : {12.0, C, 84.0}) {
        // Balls sit 4 units above the crown's tips, which are at y 20 in the middle and 30 at the
        // sides. The exact comparison works because x is a copy of C.
        cairo_arc(cr, x, x == C ? 16 : 26, 6, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

}  // namespace artgen::setting_icons
