// The prize wheel's pictures: the face of eight coloured segments (segment 0 at the top, the others
// clockwise), the golden rim with its bulbs, the pointer, the centre cap and the play screen's wheel button.
#include "Jobs.h"

#include <cmath>
#include <string>

namespace artgen {
namespace {

// The trailing slash matters, because AddWheelJobs appends the bare file names straight to this
// prefix.
const std::string kWheel = "assets/builds/common/textures/wheel/";
constexpr int kSegments = 8;
// Alternating warm and cool so neighbours always stand apart.
constexpr uint32_t kColours[kSegments] = {0xe8434f, 0x3b8fe0, 0xf6a623, 0x8e5bd8,
                                          0x3fb56a, 0xef5fa7, 0xf07a1c, 0x26b5b0};

// The angle (cairo's, clockwise from the x axis) of segment i's centre when segment 0 points up.
double SegmentCentre(int i) { return -M_PI / 2 + i * 2 * M_PI / kSegments; }

// The segments, the sheen, the spokes and the ring are painted in that order, each over the last.
// Spokes drawn inside the segment loop would lose half their width to the next segment. The radius
// stops 2 px short of the edge: 820 px wide gives c = 410 and r = 408.
void Face(Image& image) {
    cairo_t* cr = image.cr();
    const double c = image.width() / 2.0, r = c - 2, half = M_PI / kSegments;
    for (int i = 0; i < kSegments; ++i) {
        const double mid = SegmentCentre(i);
        cairo_move_to(cr, c, c);
        // The arc joins itself to the current point with a straight line, so starting at the
        // centre gives the first side of the wedge and closing the path gives the second. Segment
        // 0 runs from -112.5 to -67.5 degrees, which is 22.5 either side of straight up.
        cairo_arc(cr, c, c, r, mid - half, mid + half);
        cairo_close_path(cr);
        const Rgba base = Hex(kColours[i]);
        cairo_pattern_t* p = cairo_pattern_create_radial(c, c, r * 0.1, c, c, r);
        const Rgba in = Lighter(base, 0.35), out = Darker(base, 0.12);
        cairo_pattern_add_color_stop_rgb(p, 0, in.r, in.g, in.b);
        cairo_pattern_add_color_stop_rgb(p, 0.75, base.r, base.g, base.b);
        cairo_pattern_add_color_stop_rgb(p, 1, out.r, out.g, out.b);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        // The context holds its own reference to its source pattern, so this only gives up ours.
        // Without it each segment would leak a pattern.
        cairo_pattern_destroy(p);
    }
    // A soft sheen across the upper half, as if lit from above.
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    // The white fades from 0.18 at the top edge to nothing at half height, and the last stop
    // carries on below, so the lower half keeps its colours.
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, 0, 0, image.height());
    cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.18);
    cairo_pattern_add_color_stop_rgba(sheen, 0.5, 1, 1, 1, 0);
    cairo_set_source(cr, sheen);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
    // Gold spokes between the segments, with a dark edge so they read on every colour.
    for (int i = 0; i < kSegments; ++i) {
        // Half a segment past a centre is the border with the next one: for segment 0, -90 + 22.5
        // = -67.5 degrees.
        const double a = SegmentCentre(i) + half;
        // The dark line is 10 wide and the gold one over it 6, which leaves 2 px of dark on each
        // side.
        for (int pass = 0; pass < 2; ++pass) {
            cairo_move_to(cr, c, c);
            cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
            cairo_set_line_width(cr, pass ? 6 : 10);
            SetColor(cr, pass ? Hex(0xffd66b) : Hex(0x7a4a0a, 0.6));
            cairo_stroke(cr);
        }
    }
    // A faint inner ring where the prizes stand.
    cairo_arc(cr, c, c, r * 0.32, 0, 2 * M_PI);
    cairo_set_line_width(cr, 4);
    SetColor(cr, Hex(0xffffff, 0.25));
    cairo_stroke(cr);
}

// A 920 px picture gives c = 460, outer = 452 and inner = 404. The middle stays transparent so
// that the face can show through.
void Rim(Image& image) {
    cairo_t* cr = image.cr();
    const double c = image.width() / 2.0, outer = c - 8, inner = outer - 48;
    // Shadow under the whole wheel.
    cairo_arc(cr, c, c + 8, outer + 2, 0, 2 * M_PI);
    // Running the inner circle backwards cancels the winding of the outer one, so the fill leaves
    // a hole. Both arcs meet at the same angle, so the line joining them encloses no area. The
    // golden ring below is built the same way.
    cairo_arc_negative(cr, c, c + 8, inner - 6, 2 * M_PI, 0);
    SetColor(cr, Hex(0x000000, 0.3));
    cairo_fill(cr);
    cairo_arc(cr, c, c, outer, 0, 2 * M_PI);
    cairo_arc_negative(cr, c, c, inner, 2 * M_PI, 0);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, c - outer, 0, c + outer);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.88, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.90, 0.62, 0.15);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.70, 0.42, 0.08);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (double radius : {outer, inner}) {
        cairo_arc(cr, c, c, radius, 0, 2 * M_PI);
        cairo_set_line_width(cr, 4);
        SetColor(cr, Hex(0x6a3c08));
        cairo_stroke(cr);
    }
    // Bulbs around the rim, every other one lit brighter.
    const double bulb_r = (outer + inner) / 2;
    // The bulbs are 15 degrees apart, starting at the top. Their count has to be even for lit and
    // dim to alternate all the way round: bulb 23 is dim beside lit bulb 0. Every third bulb
    // stands at a segment's centre, and the spokes fall midway between two bulbs.
    for (int i = 0; i < 24; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / 24;
        const double x = c + bulb_r * std::cos(a), y = c + bulb_r * std::sin(a);
        const bool lit = i % 2 == 0;
        RadialGlow(cr, x, y, 20, Hex(lit ? 0xfff6c0 : 0xffd27a, lit ? 0.9 : 0.5));
        cairo_arc(cr, x, y, 9, 0, 2 * M_PI);
        SetColor(cr, lit ? Hex(0xffffff) : Hex(0xffe7a0));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        SetColor(cr, Hex(0x9a6410));
        cairo_stroke(cr);
    }
}

// A pin pointing down: round head above, tip at the bottom edge.
void Pointer(Image& image) {
    // At 120 x 170 the head has a radius of 43.2 around y = 51.2, so its top is 8 px down, which
    // leaves room for the 3 px of gold stroke outside the shape.
    cairo_t* cr = image.cr();
    const double w = image.width(), h = image.height(), cx = w / 2, head = w * 0.36, hy = head + 8;
    auto outline = [&](double dy) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, hy + dy, head, M_PI * 0.80, M_PI * 2.20);
        cairo_line_to(cr, cx, h - 6 + dy);
        cairo_close_path(cr);
    };
    // The shadow is the same outline 6 px lower, and its tip lands exactly on the bottom edge. It
    // has to be painted before the pin covers it.
    outline(6);
    SetColor(cr, Hex(0x000000, 0.3));
    cairo_fill(cr);
    outline(0);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - head, 0, cx + head, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.95, 0.30, 0.30);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.65, 0.08, 0.14);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 6);
    // A mitred corner at the narrow tip would reach well past the point, while a round one adds
    // only half the line width.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, Hex(0xffd66b));
    cairo_stroke(cr);
    cairo_arc(cr, cx, hy, head * 0.38, 0, 2 * M_PI);
    SetColor(cr, Hex(0xffd66b));
    cairo_fill(cr);
    cairo_arc(cr, cx - head * 0.35, hy - head * 0.4, head * 0.22, 0, 2 * M_PI);
    SetColor(cr, Hex(0xffffff, 0.35));
    cairo_fill(cr);
}

void Cap(Image& image) {
    cairo_t* cr = image.cr();
    const double c = image.width() / 2.0, r = c - 10;
    RadialGlow(cr, c, c + 6, r + 8, Hex(0x000000, 0.45));
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    // The highlight starts up and to the left of the centre. Its small circle must stay inside the
    // large one, or the gradient would not cover the whole disc.
    cairo_pattern_t* p = cairo_pattern_create_radial(c * 0.75, c * 0.65, 4, c, c, r);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.95, 0.70);
    cairo_pattern_add_color_stop_rgb(p, 0.6, 0.95, 0.70, 0.20);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.72, 0.45, 0.08);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 5);
    SetColor(cr, Hex(0x6a3c08));
    cairo_stroke(cr);
    cairo_arc(cr, c, c, r * 0.74, 0, 2 * M_PI);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0xfff1b8, 0.8));
    cairo_stroke(cr);
    // The brown star goes first and 2 px lower, so only its lower edges stand out clearly under
    // the white one.
    Star(cr, c, c + 2, 5, r * 0.5, r * 0.22);
    SetColor(cr, Hex(0xc98a1c));
    cairo_fill(cr);
    Star(cr, c, c, 5, r * 0.5, r * 0.22);
    SetColor(cr, Hex(0xffffff, 0.9));
    cairo_fill(cr);
}

// The play screen's button picture: a small wheel in the same colours with its pointer.
void ButtonIcon(Image& image) {
    cairo_t* cr = image.cr();
    // The wheel sits 6 px below the middle to make room for the pointer: at 128 px it has r = 54
    // and cy = 70, so its ring begins at y = 12.
    const double c = image.width() / 2.0, r = c - 10, half = M_PI / kSegments, cy = c + 6;
    cairo_arc(cr, c, cy + 3, r + 5, 0, 2 * M_PI);
    SetColor(cr, Hex(0x000000, 0.25));
    cairo_fill(cr);
    for (int i = 0; i < kSegments; ++i) {
        cairo_move_to(cr, c, cy);
        cairo_arc(cr, c, cy, r, SegmentCentre(i) - half, SegmentCentre(i) + half);
        cairo_close_path(cr);
        SetColor(cr, Hex(kColours[i]));
        cairo_fill(cr);
    }
    cairo_arc(cr, c, cy, r, 0, 2 * M_PI);
    cairo_set_line_width(cr, 8);
    SetColor(cr, Hex(0xffc93c));
    cairo_stroke(cr);
    cairo_arc(cr, c, cy, r * 0.2, 0, 2 * M_PI);
    SetColor(cr, Hex(0xffd66b));
    cairo_fill(cr);
    // Drawn last so that it lies over the ring. Its tip at y = 28 reaches 8 px past the ring's
    // inner edge and points into segment 0.
    cairo_move_to(cr, c - 14, 2);
    cairo_line_to(cr, c + 14, 2);
    cairo_line_to(cr, c, 28);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xe8434f));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0xffffff));
    cairo_stroke(cr);
}

}  // namespace

// The face and rim sizes belong together: at equal scale and with shared centres, the face's
// radius of 408 reaches 4 px under the rim's inner edge of 404, so no gap shows. Change one and
// the other has to follow.
void AddWheelJobs(Jobs& jobs, Output& out) {
    AddPicture(jobs, out, 820, 820, kWheel + "wheel_face.png", Face);
    AddPicture(jobs, out, 920, 920, kWheel + "wheel_rim.png", Rim);
    AddPicture(jobs, out, 120, 170, kWheel + "wheel_pointer.png", Pointer);
    AddPicture(jobs, out, 200, 200, kWheel + "wheel_cap.png", Cap);
    AddPicture(jobs, out, 128, 128, kWheel + "wheel_button.png", ButtonIcon);
}

}  // namespace artgen
