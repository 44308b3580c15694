// Reward and mode pictures of the UI kit: coin, star, treasure chests, monthly cups and the new-game and
// daily-challenge pictures.
#include "Rewards.h"

#include "Pips.h"

#include <cmath>

namespace artgen {

// Each picture is painted with cairo onto the Image it is given, from back to front: shadows, rims
// and glows first, faces next, details last, so changing the order changes what stays visible. A
// plain fill or stroke uses up the current path, while the preserve forms keep it for the outline
// that follows. Many measures scale with the width or height but others are fixed pixels, so a
// picture asked for at another size changes its proportions. Round pictures take half the width as
// the centre on both axes and therefore need a square image; a coin of 96 pixels has its centre at
// 48 and a radius of 44.
void Coin(Image& image) {
    cairo_t* cr = image.cr();
    const double c = image.width() / 2.0, r = c - 4;
    cairo_arc(cr, c, c + 3, r, 0, 2 * M_PI);
    SetColor(cr, Hex(0xb8730f));
    cairo_fill(cr);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(c * 0.7, c * 0.6, 2, c, c, r);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.93, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.93, 0.66, 0.12);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_arc(cr, c, c, r * 0.72, 0, 2 * M_PI);
    cairo_set_line_width(cr, r * 0.08);
    SetColor(cr, Hex(0xc98a1c));
    cairo_stroke(cr);
    Star(cr, c, c + r * 0.04, 5, r * 0.45, r * 0.19);
    SetColor(cr, Hex(0xc98a1c));
    cairo_fill(cr);
}

// The dark star sits 3 pixels lower than the face drawn over it, so it shows as a thick lower
// edge. Both use the same radii, which keeps that edge parallel to the face.
void StarPicture(Image& image) {
    cairo_t* cr = image.cr();
    const double c = image.width() / 2.0, r = c - 4;
    Star(cr, c, c + 3, 5, r, r * 0.45);
    SetColor(cr, Hex(0xc47a10));
    cairo_fill(cr);
    Star(cr, c, c, 5, r, r * 0.45);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, image.height());
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.92, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.70, 0.12);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // A smaller star at 30 percent white lightens the middle and lets the gradient show through.
    Star(cr, c, c, 5, r * 0.55, r * 0.25);
    SetColor(cr, Hex(0xffffff, 0.3));
    cairo_fill(cr);
}

// Both states share the body, bands and lock; the flag picks the lid and contents and where the
// bands start. Those come first because the body must cover their lower parts. At 220 x 200 the
// body runs from y 100 to 190 and from x 22 to 198.
void Chest(Image& image, bool open) {
    cairo_t* cr = image.cr();
    const double w = image.width(), h = image.height();
    const Rgba wood = Hex(0xa0602c), edge = Hex(0x4a2a12), band = Hex(0xe8b84c);
    const double body_top = h * 0.5, body_bottom = h * 0.95, left = 22, right = w - 22;
    // Strokes whatever path is current, so callers must fill with the preserve form beforehand or
    // there is nothing left to outline.
    auto outline = [&] {
        SetColor(cr, edge);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    };
    if (open) {
        RadialGlow(cr, w / 2, body_top, w * 0.5, Hex(0xfff0a0, 0.9));
        // The lid stands open behind the body, its inside in shadow.
        cairo_move_to(cr, left + 10, body_top);
        // The lid widens away from the hinge: at 220 wide it spans 32 to 188 at the body and 20 to
        // 200 at its far edge.
        cairo_line_to(cr, left - 2, h * 0.12);
        cairo_line_to(cr, right + 2, h * 0.12);
        cairo_line_to(cr, right - 10, body_top);
        cairo_close_path(cr);
        SetColor(cr, Darker(wood, 0.35));
        cairo_fill_preserve(cr);
        outline();
        cairo_rectangle(cr, left - 2, h * 0.12, right - left + 4, 12);
        SetColor(cr, band);
        cairo_fill(cr);
        for (int i = 0; i < 8; ++i) {
            // Eight centres have seven gaps, hence the division by 7. At 220 wide they run from 40
            // to 180, 20 apart, so coins of radius 13 overlap their neighbours. The remainder by 3
            // lifts them by 0, 6 or 12 pixels to make an uneven heap, and the body drawn later
            // hides the bottoms of the lowest.
            const double x = left + 18 + i * (right - left - 36) / 7;
            cairo_arc(cr, x, body_top - 6 - (i % 3) * 6, 13, 0, 2 * M_PI);
            SetColor(cr, Hex(0xf7c93e));
            cairo_fill_preserve(cr);
            SetColor(cr, Hex(0xb67a12));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    } else {
        // Domed lid.
        cairo_move_to(cr, left, body_top);
        cairo_line_to(cr, left, h * 0.34);
        // Both control points lie at 0.12 of the height, but the curve itself peaks at 0.175,
        // which is y 35 in a picture 200 high.
        cairo_curve_to(cr, left, h * 0.12, right, h * 0.12, right, h * 0.34);
        cairo_line_to(cr, right, body_top);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, h * 0.15, 0, body_top);
        const Rgba top = Lighter(wood, 0.18);
        cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
        cairo_pattern_add_color_stop_rgb(p, 1, wood.r, wood.g, wood.b);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        // The context holds its own reference to the pattern, so releasing it here is fine even
        // though the path is still waiting for its outline.
        cairo_pattern_destroy(p);
        outline();
    }
    RoundedRect(cr, left, body_top, right - left, body_bottom - body_top, 8);
    SetColor(cr, wood);
    cairo_fill_preserve(cr);
    outline();
    // Metal bands over lid and body, and the lock plate.
    for (double x : {w * 0.27, w * 0.73}) {
        // An open chest has no lid in front, so its bands start at the body. The height is worked
        // out from the same start, which keeps the lower end at the body's bottom in both states.
        cairo_rectangle(cr, x - 6, open ? body_top : h * 0.2, 12, body_bottom - (open ? body_top : h * 0.2));
        SetColor(cr, band);
        cairo_fill(cr);
    }
    // This strip is drawn over the bands and hides the seam between lid and body.
    cairo_rectangle(cr, left, body_top - 4, right - left, 10);
    SetColor(cr, band);
    cairo_fill(cr);
    RoundedRect(cr, w / 2 - 17, body_top - 12, 34, 40, 6);
    SetColor(cr, band);
    cairo_fill_preserve(cr);
    SetColor(cr, Darker(band, 0.4));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The round hole and the slot below it form one path and run the same way round, so their
    // overlap stays filled.
    cairo_arc(cr, w / 2, body_top + 6, 5, 0, 2 * M_PI);
    cairo_rectangle(cr, w / 2 - 2, body_top + 6, 4, 12);
    SetColor(cr, edge);
    cairo_fill(cr);
}

// Cups of the monthly challenge: copper, silver, gold and the crystal cup of a perfect month.
void Cup(Image& image, int level) {
    // Both tables are indexed by level without a check, so level must be 0 to 3.
    static const uint32_t light[] = {0xf0b07a, 0xf4f6fa, 0xffe680, 0xb8f4ff};
    static const uint32_t dark[] = {0xa0522d, 0x9aa3b0, 0xd49a18, 0x6a5cff};
    cairo_t* cr = image.cr();
    const double w = image.width(), h = image.height(), c = w / 2;
    if (level == 3) RadialGlow(cr, c, h * 0.4, w * 0.5, Hex(0xffffff, 0.8));
    // The light stop at 0.4 falls at c - 12, left of the middle, which makes the flat shape look
    // round. Beyond c - 60 and c + 60 cairo repeats the end colours, so the outer parts of the
    // handles take the dark shade.
    cairo_pattern_t* p = cairo_pattern_create_linear(c - 60, 0, c + 60, 0);
    const Rgba a = Hex(light[level]), b = Hex(dark[level]);
    cairo_pattern_add_color_stop_rgb(p, 0, b.r, b.g, b.b);
    cairo_pattern_add_color_stop_rgb(p, 0.4, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    // The cup is laid out in fixed pixels around the centre line and its foot ends at y 200, so
    // the image must be a little taller than that.
    cairo_move_to(cr, c - 60, 24);
    cairo_line_to(cr, c + 60, 24);
    cairo_curve_to(cr, c + 60, 100, c + 36, 126, c, 130);
    cairo_curve_to(cr, c - 36, 126, c - 60, 100, c - 60, 24);
    cairo_close_path(cr);
    // The stem starts 2 pixels above the bowl's lowest point and ends 2 pixels inside the upper
    // foot, so no gap can show. Bowl and stem wind the same way, which keeps the overlap filled.
    cairo_rectangle(cr, c - 10, 128, 20, 30);
    RoundedRect(cr, c - 44, 156, 88, 18, 5);
    RoundedRect(cr, c - 56, 174, 112, 26, 6);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_arc(cr, c - 60, 58, 26, 0.5 * M_PI, 1.5 * M_PI);
    // Without a new sub-path cairo would join the two handles with a straight line across the cup.
    // The gradient is still the source here, so it must not be released before this stroke.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, c + 60, 58, 26, 0.5 * M_PI, -0.5 * M_PI);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
    Star(cr, c, 72, 5, 26, 11);
    SetColor(cr, Hex(0xffffff, 0.75));
    cairo_fill(cr);
}

// The new-game picture: three fanned cards.
void NewGame(Image& image) {
    cairo_t* cr = image.cr();
    const double c = image.width() / 2.0;
    for (int i = -1; i <= 1; ++i) {
        cairo_save(cr);
        // The pivot lies 8 pixels below the card's lower edge, so turning by 0.32 radians spreads
        // the tops more than the bottoms. Save and restore stop one card's shift and turn from
        // adding to the next.
        cairo_translate(cr, c + i * 22, c + 60);
        cairo_rotate(cr, i * 0.32);
        RoundedRect(cr, -40, -120, 80, 112, 10);
        SetColor(cr, Hex(0xffffff));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        SetColor(cr, Hex(0x8890a0));
        cairo_stroke(cr);
        // The pip sits at the card's centre, -120 + 112 / 2 = -64. Suits 0, 1 and 2 appear from
        // left to right, with the middle one red.
        DrawPip(cr, i + 1, 0, -64, 40, false, i == 0 ? Hex(0xc8182f) : Hex(0x1b1d24));
        cairo_restore(cr);
    }
}

// The page height comes from the width, so the image must be square: at 160 the page runs from y
// 26 to 150.
void DailyChallenge(Image& image) {
    cairo_t* cr = image.cr();
    const double w = image.width();
    RoundedRect(cr, 10, 26, w - 20, w - 36, 18);
    SetColor(cr, Hex(0xffffff));
    cairo_fill(cr);
    RoundedRect(cr, 10, 26, w - 20, 40, 18);
    // Squares off the lower corners of the red header, so that its rounding shows at the top
    // alone.
    cairo_rectangle(cr, 10, 46, w - 20, 20);
    SetColor(cr, Hex(0xd8343f));
    cairo_fill(cr);
    Star(cr, w / 2, w * 0.62, 5, w * 0.24, w * 0.1);
    SetColor(cr, Hex(0xf2b722));
    cairo_fill(cr);
    // The rings come last because they straddle the page's top edge, from y 10 to 44.
    for (double x : {w * 0.3, w * 0.7}) {
        RoundedRect(cr, x - 6, 10, 12, 34, 6);
        SetColor(cr, Hex(0x5a6270));
        cairo_fill(cr);
    }
}

// The stamp of a won daily challenge: a tilted double ring with a check, green on time, amber when late (a
// small clock face sits on the ring of a late one).
void ChallengeStamp(Image& image, bool late) {
    cairo_t* cr = image.cr();
    const double c = image.width() / 2.0, r = c - 6;
    const Rgba ink = late ? Hex(0xe08a1e) : Hex(0x2f9e4a);
    cairo_save(cr);
    cairo_translate(cr, c, c);
    // From here the origin is the stamp's centre and all that follows, the clock included, tilts
    // about 15 degrees anticlockwise.
    cairo_rotate(cr, -0.26);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    SetColor(cr, Hex(0xffffff, 0.55));
    cairo_fill(cr);
    cairo_set_line_width(cr, r * 0.1);
    SetColor(cr, ink);
    // The ring's outer edge reaches 0.98 of the radius, just inside the pale disc.
    cairo_arc(cr, 0, 0, r * 0.93, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_width(cr, r * 0.04);
    cairo_arc(cr, 0, 0, r * 0.74, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_width(cr, r * 0.17);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, -r * 0.38, r * 0.02);
    cairo_line_to(cr, -r * 0.1, r * 0.3);
    cairo_line_to(cr, r * 0.42, -r * 0.28);
    cairo_stroke(cr);
    if (late) {
        // The clock's centre is about 0.88 r from the middle, between the two rings, and its white
        // face covers the ring beneath. The ink colour set for its rim also serves the hands.
        const double x = r * 0.62, y = r * 0.62, k = r * 0.28;
        cairo_arc(cr, x, y, k, 0, 2 * M_PI);
        SetColor(cr, Hex(0xffffff));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, r * 0.06);
        SetColor(cr, ink);
        cairo_stroke(cr);
        cairo_move_to(cr, x, y - k * 0.65);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x + k * 0.5, y);
        cairo_set_line_width(cr, r * 0.05);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace artgen
