// Flat white UI icons on a 96 x 96 grid.
#include "Icons.h"

#include "Pips.h"
#include "SettingIcons.h"

#include <cmath>
#include <map>

namespace artgen {
namespace {

// Turns an icon name into a picture: Table maps the name to a glyph function, and DrawIcon runs
// that function on a separate layer before composing shadow and glyph onto the target. IconNames
// takes its list from the same table, so the two stay in step. The glyph functions here set shapes
// but no colour, relying on the white source DrawIcon sets first. Several cut holes with the CLEAR
// operator and must switch back to OVER before painting more. Coordinates are plain pixels of the
// 96 grid and are not scaled to the image.
constexpr double C = kIconSize / 2.0;

// Strokes and consumes the current path. Round caps lengthen open lines by half the width at both
// ends, so a width of 10 adds 5 pixels beyond each end point. The line settings stay on the
// context afterwards.
void Stroke(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Pause(cairo_t* cr) {
    RoundedRect(cr, 26, 20, 16, 56, 5);
    RoundedRect(cr, 54, 20, 16, 56, 5);
    cairo_fill(cr);
}

void Hint(cairo_t* cr) {
    // With y pointing down, this runs from lower left over the top to lower right, three quarters
    // of a circle. The open quarter is closed by the tapered neck below.
    cairo_arc(cr, C, 40, 24, 0.75 * M_PI, 2.25 * M_PI);
    cairo_line_to(cr, 58, 66);
    cairo_line_to(cr, 38, 66);
    cairo_close_path(cr);
    cairo_fill(cr);
    RoundedRect(cr, 37, 70, 22, 7, 3);
    RoundedRect(cr, 40, 80, 16, 6, 3);
    cairo_fill(cr);
}

void Undo(cairo_t* cr) {
    cairo_arc(cr, 52, 54, 24, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, 30, 78);
    Stroke(cr, 10);
    cairo_move_to(cr, 16, 30);
    cairo_line_to(cr, 40, 12);
    cairo_line_to(cr, 40, 48);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Bridges the gap between the arrowhead, whose base is at x 40, and the top of the arc at (52,
    // 30).
    cairo_move_to(cr, 38, 30);
    cairo_line_to(cr, 52, 30);
    Stroke(cr, 10);
}

void Theme(cairo_t* cr) {
    // A palette with a thumb hole and four paint dots.
    cairo_move_to(cr, 48, 12);
    cairo_curve_to(cr, 78, 12, 88, 34, 86, 50);
    cairo_curve_to(cr, 84, 62, 70, 58, 64, 64);
    cairo_curve_to(cr, 58, 72, 70, 84, 54, 86);
    cairo_curve_to(cr, 26, 88, 10, 68, 10, 48);
    cairo_curve_to(cr, 10, 28, 26, 12, 48, 12);
    cairo_close_path(cr);
    cairo_fill(cr);
    // CLEAR erases pixels down to transparent, which is why glyphs are drawn on a layer of their
    // own; on the target it would punch through whatever lies beneath.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (auto [x, y] : {std::pair{30.0, 40.0}, {44.0, 26.0}, {62.0, 28.0}, {28.0, 60.0}}) {
        cairo_arc(cr, x, y, 6.5, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void Missions(cairo_t* cr) {
    for (int i = 0; i < 3; ++i) {
        const double y = 24 + i * 24;
        cairo_arc(cr, 20, y, 6, 0, 2 * M_PI);
        cairo_fill(cr);
        // With its round cap the bar starts at x 31.5, leaving 5.5 pixels after the dot, which
        // ends at 26.
        cairo_move_to(cr, 36, y);
        cairo_line_to(cr, 80, y);
        Stroke(cr, 9);
    }
}

void Wand(cairo_t* cr) {
    cairo_move_to(cr, 18, 80);
    cairo_line_to(cr, 58, 40);
    Stroke(cr, 10);
    Star(cr, 66, 30, 4, 22, 6);
    cairo_fill(cr);
    Star(cr, 30, 26, 4, 9, 3);
    Star(cr, 80, 66, 4, 8, 2.5);
    cairo_fill(cr);
}

void Settings(cairo_t* cr) {
    // Save and restore cover the transform but not the path, so the eight rotated teeth pile up
    // and are filled together after the loop. They span radius 20 to 40, and the disc of radius 28
    // covers their inner ends.
    for (int i = 0; i < 8; ++i) {
        cairo_save(cr);
        cairo_translate(cr, C, C);
        cairo_rotate(cr, i * M_PI / 4);
        RoundedRect(cr, -8, -40, 16, 20, 3);
        cairo_restore(cr);
    }
    cairo_fill(cr);
    cairo_arc(cr, C, C, 28, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, C, C, 11, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void Close(cairo_t* cr) {
    cairo_move_to(cr, 24, 24);
    cairo_line_to(cr, 72, 72);
    cairo_move_to(cr, 72, 24);
    cairo_line_to(cr, 24, 72);
    Stroke(cr, 13);
}

void Calendar(cairo_t* cr) {
    RoundedRect(cr, 12, 20, 72, 64, 10);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            // Cells start at x 22, 41 and 60 and at y 44 and 61, leaving the upper part of the
            // sheet solid as a header.
            RoundedRect(cr, 22 + c * 19, 44 + r * 17, 12, 10, 2);
            cairo_fill(cr);
        }
    // Has to come before the two binding rings, which would otherwise erase the sheet instead of
    // being drawn on it.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_move_to(cr, 30, 12);
    cairo_line_to(cr, 30, 28);
    cairo_move_to(cr, 66, 12);
    cairo_line_to(cr, 66, 28);
    Stroke(cr, 8);
}

void Trophy(cairo_t* cr) {
    cairo_move_to(cr, 26, 14);
    cairo_line_to(cr, 70, 14);
    cairo_curve_to(cr, 70, 44, 62, 58, 48, 60);
    cairo_curve_to(cr, 34, 58, 26, 44, 26, 14);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_arc(cr, 26, 30, 12, 0.5 * M_PI, 1.5 * M_PI);
    // Without a new sub-path, Cairo would join the end of the left handle to the start of the
    // right one with a straight line.
    cairo_new_sub_path(cr);
    // The negative direction sweeps from bottom to top through the right side, mirroring the left
    // handle; cairo_arc would bulge into the cup.
    cairo_arc_negative(cr, 70, 30, 12, 0.5 * M_PI, -0.5 * M_PI);
    Stroke(cr, 6);
    cairo_rectangle(cr, 43, 58, 10, 14);
    RoundedRect(cr, 28, 72, 40, 12, 3);
    cairo_fill(cr);
}

void Play(cairo_t* cr) {
    cairo_move_to(cr, 30, 16);
    cairo_line_to(cr, 80, 48);
    cairo_line_to(cr, 30, 80);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 8);
    // The stroke rounds the corners and grows the triangle by 4 pixels; preserving the path lets
    // the fill below use the same outline.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void Replay(cairo_t* cr) {
    cairo_arc(cr, C, 50, 28, -0.35 * M_PI, 1.45 * M_PI);
    Stroke(cr, 10);
    // The arrowhead hangs off the arc's start, about (60.7, 25.1). Centre, radius and start angle
    // repeat those of the arc above and have to change together with it.
    const double a = -0.35 * M_PI, ex = C + 28 * std::cos(a), ey = 50 + 28 * std::sin(a);
    cairo_move_to(cr, ex + 16, ey - 2);
    cairo_line_to(cr, ex - 10, ey - 16);
    cairo_line_to(cr, ex - 4, ey + 14);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Video(cairo_t* cr) {
    RoundedRect(cr, 10, 26, 56, 44, 9);
    cairo_fill(cr);
    // The lens begins at x 62, inside the body that ends at 66, so no gap shows between them.
    cairo_move_to(cr, 62, 48);
    cairo_line_to(cr, 86, 30);
    cairo_line_to(cr, 86, 66);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Wheel(cairo_t* cr) {
    cairo_arc(cr, C, C, 36, 0, 2 * M_PI);
    Stroke(cr, 8);
    // Stepping by two fills every other eighth of the wheel. Moving to the centre first makes each
    // piece a closed wedge, and radius 32 meets the inner edge of the rim stroke.
    for (int i = 0; i < 8; i += 2) {
        cairo_move_to(cr, C, C);
        cairo_arc(cr, C, C, 32, i * M_PI / 4, (i + 1) * M_PI / 4);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_arc(cr, C, C, 8, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_move_to(cr, C - 9, 4);
    cairo_line_to(cr, C + 9, 4);
    cairo_line_to(cr, C, 20);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Gift(cairo_t* cr) {
    RoundedRect(cr, 14, 38, 68, 16, 4);
    RoundedRect(cr, 20, 56, 56, 32, 4);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // One strip cuts through both lid and box, forming the vertical ribbon as a gap.
    cairo_rectangle(cr, 44, 36, 8, 54);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_move_to(cr, 48, 36);
    cairo_curve_to(cr, 30, 10, 14, 26, 46, 36);
    cairo_move_to(cr, 48, 36);
    cairo_curve_to(cr, 66, 10, 82, 26, 50, 36);
    Stroke(cr, 7);
}

void Lock(cairo_t* cr) {
    cairo_arc(cr, C, 40, 18, M_PI, 2 * M_PI);
    cairo_line_to(cr, C + 18, 46);
    // Starts a separate piece for the left leg, so no line crosses the shackle opening. Both legs
    // end at y 46, where the body, starting at 44, hides their caps.
    cairo_move_to(cr, C - 18, 46);
    cairo_line_to(cr, C - 18, 40);
    Stroke(cr, 9);
    RoundedRect(cr, 20, 44, 56, 42, 8);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, C, 60, 6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_rectangle(cr, C - 3, 60, 6, 14);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void Check(cairo_t* cr) {
    cairo_move_to(cr, 18, 50);
    cairo_line_to(cr, 40, 72);
    cairo_line_to(cr, 80, 26);
    Stroke(cr, 13);
}

using DrawFn = void (*)(cairo_t*);
// An entry here is enough to make an icon both listed and drawable. The map is built on first use
// and keeps its keys sorted.
const std::map<std::string, DrawFn>& Table() {
    static const std::map<std::string, DrawFn> table = {
        {"pause", Pause},
        {"hint", Hint},
        {"undo", Undo},
        {"theme", Theme},
        {"missions", Missions},
        {"wand", Wand},
        {"settings", Settings},
        {"close", Close},
        {"calendar", Calendar},
        {"trophy", Trophy},
        {"play", Play},
        {"replay", Replay},
        {"video", Video},
        {"wheel", Wheel},
        {"gift", Gift},
        {"lock", Lock},
        {"check", Check},
        {"sound", setting_icons::Sound},
        {"bolt", setting_icons::Bolt},
        {"cards", setting_icons::Cards},
        {"hand", setting_icons::Hand},
        {"chart", setting_icons::Chart},
        {"globe", setting_icons::Globe},
        {"mail", setting_icons::Mail},
        {"book", setting_icons::Book},
        {"exit", setting_icons::Exit},
        {"shield", setting_icons::Shield},
        {"document", setting_icons::Document},
        {"crown", setting_icons::Crown},
    };
    return table;
}

}  // namespace

// Copies the keys once, so the names come in alphabetical order and the reference stays valid
// between calls.
const std::vector<std::string>& IconNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, fn] : Table()) n.push_back(name);
        return n;
    }();
    return names;
}

// An unknown name returns early and leaves the image untouched, with no error reported.
void DrawIcon(Image& image, const std::string& name) {
    const auto it = Table().find(name);
    if (it == Table().end()) return;
    // Draw the glyph once into a layer, then lay a soft shadow and the white glyph from it.
    Image glyph(image.width(), image.height());
    SetColor(glyph.cr(), Hex(0xffffff));
    it->second(glyph.cr());
    cairo_t* cr = image.cr();
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    // The mask uses just the glyph's alpha, so holes stay open in the shadow too. It lies 3 pixels
    // lower and must be painted before the glyph, which then covers it.
    cairo_mask_surface(cr, glyph.surface(), 0, 3);
    cairo_set_source_surface(cr, glyph.surface(), 0, 0);
    cairo_paint(cr);
}

}  // namespace artgen
