// Court cards (jack, queen, king): a framed, mirrored half-length figure, or a crowned monogram.
#include "Faces.h"
#include "Pips.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

// The court frame leaves the index corners free.
constexpr double kFrameX = 72, kFrameY = 22, kFrameW = 186, kFrameH = 414;
// The centre works out at (165, 229): 72 + 93 and 22 + 207. Both court styles place their parts
// around it, and the figure turns about it.
constexpr double kCx = kFrameX + kFrameW / 2, kCy = kFrameY + kFrameH / 2;

// Shared by the three courts: the skin colour serves face, neck and hands, the ink the outline of
// the head and the features.
const Rgba kSkin = Hex(0xf3d3b2);
const Rgba kInk = Hex(0x4a3326);

void FramePath(cairo_t* cr, double inset) {
    // Shrinks the frame evenly and tightens the corners with it, so nested outlines stay close to
    // parallel: inset 5 gives 176 by 404 with radius 9.5. It leaves a path for the caller to fill,
    // stroke or clip.
    RoundedRect(cr, kFrameX + inset, kFrameY + inset, kFrameW - 2 * inset, kFrameH - 2 * inset, 12 - inset * 0.5);
}

Rgba RobeColour(int rank, int suit) {
    // Kings wear crimson or purple, queens blue or teal, jacks green or ochre, alternating by suit so four kings
    // differ.
    static const uint32_t robes[3][2] = {{0x2f6d4c, 0xb4532a}, {0x2a4a94, 0x1f7a86}, {0x9c1c31, 0x5b2d86}};
    // rank must be 11..13 and suit 0..3, or the index leaves the table. Rank 13 with suit 3 reads
    // row 2, column 1, which is 0x5b2d86.
    return Hex(robes[rank - 11][suit / 2]);
}

// Draws around x = 0 with its base at y and its tips upwards, so the caller moves the origin to
// the axis of the head or oval first.
void Crown(cairo_t* cr, Rgba gold, double y, double half_w, double height, int points) {
    cairo_move_to(cr, -half_w, y);
    for (int i = 0; i <= points * 2; ++i) {
        // Even steps are tips and odd steps are valleys at 45% of the height. With 4 points and
        // half_w 26 the step is 6.5, giving five tips and four valleys.
        const double x = -half_w + i * (2 * half_w) / (points * 2);
        cairo_line_to(cr, x, (i % 2 == 0) ? y - height : y - height * 0.45);
    }
    cairo_line_to(cr, half_w, y);
    cairo_close_path(cr);
    SetColor(cr, gold);
    // Preserving the path lets the stroke below outline the same shape; a plain fill would clear
    // it.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, Darker(gold, 0.4));
    cairo_stroke(cr);
    // The band spans y - 7 to y + 2 and is painted after the spikes, so it covers their lower
    // edge.
    RoundedRect(cr, -half_w - 2, y - 7, 2 * half_w + 4, 9, 3);
    SetColor(cr, Darker(gold, 0.1));
    cairo_fill(cr);
    // One bead per tip, hence points + 1 of them at twice the vertex step.
    for (int i = 0; i <= points; ++i) {
        const double x = -half_w + i * (2 * half_w) / points;
        cairo_arc(cr, x, y - height - 2, 3.2, 0, 2 * M_PI);
        SetColor(cr, Hex(0xfff4d0));
        cairo_fill(cr);
    }
    cairo_arc(cr, 0, y - 3, 3.5, 0, 2 * M_PI);
    SetColor(cr, Hex(0xc4142c));
    cairo_fill(cr);
}

// One half of the figure, in coordinates centred on the frame, head up, y from -207 to 0.
void HalfFigure(cairo_t* cr, const FaceTheme& theme, int suit, int rank) {
    // Paint order is depth order: back hair, robe, trim, emblem, collar, neck, head, face,
    // headwear and held item, with later parts covering earlier ones. Moving a block changes what
    // hides what. The rank tests treat 13 as king and 12 as queen, and mostly leave the jack to
    // the else branch.
    const Rgba robe = RobeColour(rank, suit);
    const Rgba gold = theme.gold;
    const Rgba hair = rank == 13 ? Hex(0x8d8782) : rank == 12 ? Hex(0xa9672c) : Hex(0x5a3a22);

    // Queen's long hair sits behind the head and shoulders.
    if (rank == 12) {
        cairo_move_to(cr, -34, -96);
        cairo_curve_to(cr, -46, -140, -34, -176, 0, -176);
        cairo_curve_to(cr, 34, -176, 46, -140, 34, -96);
        cairo_close_path(cr);
        SetColor(cr, hair);
        cairo_fill(cr);
    }
    // Robe with rounded shoulders, narrower than the frame so the printed ground shows around it.
    cairo_move_to(cr, -80, 0);
    // The sides run straight to y = 0, where the turned copy takes over, so the two robes meet
    // without a gap.
    cairo_line_to(cr, -80, -52);
    cairo_curve_to(cr, -78, -82, -56, -94, -26, -98);
    cairo_line_to(cr, 26, -98);
    cairo_curve_to(cr, 56, -94, 78, -82, 80, -52);
    cairo_line_to(cr, 80, 0);
    cairo_close_path(cr);
    SetColor(cr, robe);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, Darker(robe, 0.45));
    cairo_stroke(cr);
    // Sleeves: darker folds that suggest arms without drawing hands.
    for (int side = -1; side <= 1; side += 2) {
        // side is -1 or 1 and multiplies x alone, so one outline yields both sleeves as mirror
        // images.
        cairo_move_to(cr, side * 80, -40);
        cairo_curve_to(cr, side * 70, -70, side * 56, -84, side * 40, -90);
        cairo_line_to(cr, side * 46, -60);
        cairo_curve_to(cr, side * 52, -40, side * 64, -20, side * 80, -10);
        cairo_close_path(cr);
        SetColor(cr, Darker(robe, 0.22));
        cairo_fill(cr);
    }
    // Gold trim along the shoulders and a front band of small suit pips.
    cairo_move_to(cr, -80, -52);
    // Repeats the upper edge of the robe but leaves the path open, so the trim follows the
    // shoulders and not the sides. Reshaping the robe means changing both curves.
    cairo_curve_to(cr, -78, -82, -56, -94, -26, -98);
    cairo_line_to(cr, 26, -98);
    cairo_curve_to(cr, 56, -94, 78, -82, 80, -52);
    cairo_set_line_width(cr, 4);
    SetColor(cr, gold);
    cairo_stroke(cr);
    cairo_rectangle(cr, -13, -92, 26, 92);
    SetColor(cr, gold);
    cairo_fill(cr);
    // Pips land at -78, -59, -40 and -21; the next would be at -2, which the limit rejects, so
    // none is cut by the dividing line.
    for (double y = -78; y < -4; y += 19) DrawPip(cr, suit, 0, y, 12, false, SuitColour(theme, suit));
    // Emblem on the chest.
    cairo_arc(cr, -42, -52, 19, 0, 2 * M_PI);
    // The white disc separates the suit colour from the robe. It sits on the left because the
    // right shoulder carries the held item.
    SetColor(cr, Hex(0xffffff));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    SetColor(cr, gold);
    cairo_stroke(cr);
    DrawPip(cr, suit, -42, -52, 24, false, SuitColour(theme, suit));
    // Collar: ermine for the king, lace for the queen, plain for the jack.
    cairo_save(cr);
    cairo_translate(cr, 0, -95);
    cairo_scale(cr, 46, 13);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path keeps its elliptical shape after the restore, while the stroke gets an even width;
    // under the 46 by 13 scale the pen itself would be stretched. The head, the oval and the
    // letter use the same order.
    cairo_restore(cr);
    SetColor(cr, Hex(0xfbfbf7));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, Darker(robe, 0.3));
    cairo_stroke(cr);
    if (rank == 13)
        for (double x = -34; x <= 34; x += 17) {
            // Five marks, at x = -34, -17, 0, 17 and 34.
            cairo_rectangle(cr, x - 1.5, -98, 3, 6);
            SetColor(cr, Hex(0x222222));
            cairo_fill(cr);
        }
    // Neck and head.
    cairo_rectangle(cr, -9, -112, 18, 16);
    SetColor(cr, Darker(kSkin, 0.08));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, -134);
    cairo_scale(cr, 25, 29);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColor(cr, kSkin);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, kInk);
    cairo_stroke(cr);
    // Hair and beard.
    SetColor(cr, hair);
    if (rank == 13) {
        // The top edge of the beard dips from -132 at the cheeks to about -121.5 in the middle,
        // which leaves the eyes and most of the nose clear.
        cairo_move_to(cr, -24, -132);
        cairo_curve_to(cr, -24, -104, -12, -92, 0, -90);
        cairo_curve_to(cr, 12, -92, 24, -104, 24, -132);
        cairo_curve_to(cr, 16, -118, -16, -118, -24, -132);
        cairo_fill(cr);
        // The moustache is stroked with the hair colour set above, since filling the beard does
        // not change the source.
        cairo_move_to(cr, -12, -121);
        cairo_curve_to(cr, -6, -125, 6, -125, 12, -121);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    } else if (rank == 11) {
        cairo_move_to(cr, -25, -138);
        cairo_curve_to(cr, -26, -166, 26, -166, 25, -138);
        cairo_curve_to(cr, 14, -150, -14, -150, -25, -138);
        cairo_fill(cr);
    } else {
        cairo_move_to(cr, -25, -134);
        cairo_curve_to(cr, -24, -166, 24, -166, 25, -134);
        cairo_curve_to(cr, 10, -156, -10, -156, -25, -134);
        cairo_fill(cr);
    }
    // Face: eyes, brows, nose and mouth, kept simple so they read at phone size.
    SetColor(cr, kInk);
    // The eyes are filled one at a time, because a second arc in the same path would be joined to
    // the first by a line.
    cairo_arc(cr, -9, -137, 2.6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, 9, -137, 2.6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.6);
    // Each move_to starts a separate piece, so a single stroke draws both brows and the nose
    // without linking them.
    cairo_move_to(cr, -14, -144);
    cairo_line_to(cr, -5, -145);
    cairo_move_to(cr, 5, -145);
    cairo_line_to(cr, 14, -144);
    cairo_move_to(cr, 0, -134);
    cairo_line_to(cr, -2, -126);
    cairo_line_to(cr, 1, -125);
    cairo_stroke(cr);
    // The king gets no mouth, as beard and moustache take up that area.
    if (rank != 13) {
        // With y pointing down, 0.2 to 0.8 of pi is the lower part of the circle, so the ends of
        // the mouth turn up.
        cairo_arc(cr, 0, -124, 6, 0.2 * M_PI, 0.8 * M_PI);
        SetColor(cr, Hex(0xb8323c));
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    // Headwear.
    if (rank == 13) {
        // The band covers -165 to -156, across the top of the head at -163. The beads reach about
        // -193, which stays inside the half that ends at -207.
        Crown(cr, gold, -158, 26, 30, 4);
    } else if (rank == 12) {
        Crown(cr, gold, -160, 20, 20, 3);
    } else {
        cairo_save(cr);
        cairo_translate(cr, 6, -160);
        cairo_scale(cr, 34, 11);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        SetColor(cr, Darker(robe, 0.35));
        cairo_fill(cr);
        // The feather comes after the cap so that its root lies on top of it.
        cairo_move_to(cr, -12, -166);
        cairo_curve_to(cr, -30, -186, -52, -192, -66, -186);
        cairo_curve_to(cr, -50, -180, -32, -174, -12, -162);
        SetColor(cr, Hex(0xc4142c));
        cairo_fill(cr);
    }
    // What each court holds: a sceptre, a rose or a sword, on the open shoulder.
    if (rank == 13) {
        cairo_set_line_width(cr, 6);
        SetColor(cr, gold);
        cairo_move_to(cr, 58, -56);
        cairo_line_to(cr, 58, -176);
        cairo_stroke(cr);
        DrawPip(cr, suit, 58, -186, 26, false, gold);
        // The hand is painted after the shaft and over it, so it seems to grip it; the rose and
        // the sword follow the same order.
        cairo_arc(cr, 58, -62, 8, 0, 2 * M_PI);
        SetColor(cr, kSkin);
        cairo_fill(cr);
    } else if (rank == 12) {
        cairo_set_line_width(cr, 3);
        SetColor(cr, Hex(0x3d7a3a));
        cairo_move_to(cr, 56, -62);
        cairo_curve_to(cr, 62, -100, 52, -130, 58, -158);
        cairo_stroke(cr);
        for (int i = 0; i < 5; ++i) {
            // Five petals, 72 degrees apart. Their radius equals their distance from the middle,
            // so they meet there and the yellow centre covers the join.
            const double a = i * 2 * M_PI / 5;
            cairo_arc(cr, 58 + 8 * std::cos(a), -166 + 8 * std::sin(a), 8, 0, 2 * M_PI);
            SetColor(cr, Hex(0xd83a56));
            cairo_fill(cr);
        }
        cairo_arc(cr, 58, -166, 5, 0, 2 * M_PI);
        SetColor(cr, Hex(0xffd34d));
        cairo_fill(cr);
        cairo_arc(cr, 56, -62, 8, 0, 2 * M_PI);
        SetColor(cr, kSkin);
        cairo_fill(cr);
    } else {
        cairo_set_line_width(cr, 5);
        SetColor(cr, Hex(0xd8dde6));
        cairo_move_to(cr, 58, -72);
        cairo_line_to(cr, 58, -190);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 5);
        SetColor(cr, gold);
        // The guard spans 44 to 72, centred on the blade at 58 and just above the hand.
        cairo_move_to(cr, 44, -74);
        cairo_line_to(cr, 72, -74);
        cairo_stroke(cr);
        cairo_arc(cr, 58, -62, 8, 0, 2 * M_PI);
        SetColor(cr, kSkin);
        cairo_fill(cr);
    }
}

void CourtFrame(cairo_t* cr, const FaceTheme& theme, int suit) {
    FramePath(cr, 0);
    SetColor(cr, theme.frame_tint);
    cairo_fill(cr);
    // A scatter of faint pips behind the figure, like a printed ground.
    cairo_save(cr);
    // The fill above used up the path, so it is built again for the clip, which the restore
    // removes along with the pips' overhang.
    FramePath(cr, 0);
    cairo_clip(cr);
    Rgba faint = SuitColour(theme, suit);
    // Replaces the opacity and keeps the suit's hue, so the ground stays behind the figure.
    faint.a = 0.07;
    // Odd rows shift by 13, half the column step of 26, for a staggered grid. Rows run from y 36
    // to 426; the last column is centred at x 266 or 279, beyond the frame's edge at 258, and the
    // clip trims it.
    for (int row = 0; row < 16; ++row)
        for (int col = 0; col < 8; ++col)
            DrawPip(cr, suit, kFrameX + 12 + col * 26 + (row % 2) * 13, kFrameY + 14 + row * 26, 10, false, faint);
    cairo_restore(cr);
}

void FrameBorder(cairo_t* cr, const FaceTheme& theme, int suit) {
    // Called last by both court styles and outside the figure's clip: a stroke is centred on its
    // path, so a clip to the frame would cut away the outer half of this line.
    FramePath(cr, 0);
    cairo_set_line_width(cr, 3);
    SetColor(cr, SuitColour(theme, suit));
    cairo_stroke(cr);
    FramePath(cr, 5);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, theme.gold);
    cairo_stroke(cr);
}

}  // namespace

// Paints the ground, then the same half figure twice within the frame, then the border. The second
// copy is turned by half a circle about the centre, so the card looks the same upside down.
void DrawCourtFigure(cairo_t* cr, const FaceTheme& theme, int suit, int rank) {
    CourtFrame(cr, theme, suit);
    cairo_save(cr);
    FramePath(cr, 0);
    cairo_clip(cr);
    for (int half = 0; half < 2; ++half) {
        // The inner save and restore undo the move, the turn and the half clip, so the second pass
        // starts from the same state as the first.
        cairo_save(cr);
        cairo_translate(cr, kCx, kCy);
        if (half == 1) cairo_rotate(cr, M_PI);
        // Limits drawing to the upper half, y -207 to 0, so nothing spills into the other figure.
        // It is set after the rotation and therefore turns with the figure.
        cairo_rectangle(cr, -kFrameW / 2, -kFrameH / 2, kFrameW, kFrameH / 2);
        cairo_clip(cr);
        HalfFigure(cr, theme, suit, rank);
        cairo_restore(cr);
    }
    // The dividing line between the two halves.
    cairo_set_line_width(cr, 3);
    SetColor(cr, theme.gold);
    // Comes after both halves so that it covers the seam.
    cairo_move_to(cr, kFrameX, kCy);
    cairo_line_to(cr, kFrameX + kFrameW, kCy);
    cairo_stroke(cr);
    cairo_restore(cr);
    FrameBorder(cr, theme, suit);
}

// Shares the ground and border with the figure style but holds a single upright letter instead of
// two mirrored halves. Later layers overlap earlier ones: oval, letter, crown or star, then pips.
void DrawCourtMonogram(cairo_t* cr, const FaceTheme& theme, int suit, int rank) {
    const Rgba colour = SuitColour(theme, suit);
    CourtFrame(cr, theme, suit);
    // Corner flourishes of the frame.
    cairo_set_line_width(cr, 2);
    SetColor(cr, theme.gold);
    for (int corner = 0; corner < 4; ++corner) {
        cairo_save(cr);
        cairo_translate(cr, kCx, kCy);
        // Mirrors one flourish into four places: odd corners flip x, corners 2 and 3 flip y. The
        // factors are 1 or -1, so line widths stay the same.
        cairo_scale(cr, corner % 2 ? -1 : 1, corner / 2 ? -1 : 1);
        // Measured from the centre, this is (-79, -193), 14 inside the top left corner of the
        // frame.
        const double x = -kFrameW / 2 + 14, y = -kFrameH / 2 + 14;
        cairo_move_to(cr, x, y + 46);
        cairo_curve_to(cr, x, y + 10, x + 10, y, x + 46, y);
        cairo_stroke(cr);
        cairo_arc(cr, x + 16, y + 16, 6, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // An oval cartouche holds the letter; the crown (or the jack's star) sits on its rim.
    const double oy = kCy + 4, orx = 76, ory = 100;
    cairo_save(cr);
    cairo_translate(cr, kCx, oy);
    cairo_scale(cr, orx, ory);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColor(cr, Lighter(theme.frame_tint, 0.6));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    SetColor(cr, colour);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, kCx, oy);
    // The gold ring is drawn as a second ellipse with both radii 7 smaller, which keeps it inside
    // the outer line.
    cairo_scale(cr, orx - 7, ory - 7);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, theme.gold);
    cairo_stroke(cr);
    // The letter is fitted to the oval, so a wide Q is as comfortable as a narrow J.
    const std::string letter = RankText(rank);
    // 100 is a measuring size; the scale below sets the final one. The font must be set before
    // TextInk, which reads it from the context.
    SetFont(cr, theme.court_letter_font, 100);
    double lw = 0, lh = 0;
    TextInk(cr, letter, lw, lh);
    // The tighter limit wins, so the ink fits 112 by 124 with its proportions kept. Ink of 80 by
    // 62 allows 1.4 and 2.0, takes 1.4 and ends at 112 by 86.8. The letter must have visible ink,
    // or this divides by zero.
    const double fit = std::min(112.0 / lw, 124.0 / lh);
    cairo_save(cr);
    cairo_translate(cr, kCx, oy + 8);
    cairo_scale(cr, fit, fit);
    TextPathCentred(cr, letter, 0, 0);
    cairo_restore(cr);
    SetColor(cr, colour);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, theme.gold);
    cairo_stroke(cr);
    cairo_save(cr);
    // Puts the origin 6 below the top of the oval, so a crown with its base at 0 overlaps the rim
    // instead of floating above it.
    cairo_translate(cr, kCx, oy - ory + 6);
    if (rank == 11) {
        // Centred 16 above the origin, its lower tips reach about 2 below it, so the star also
        // stands on the rim.
        Star(cr, 0, -16, 5, 22, 9);
        SetColor(cr, theme.gold);
        cairo_fill(cr);
    } else {
        // The king's crown is wider, taller and has one more point than the queen's.
        Crown(cr, theme.gold, 0, rank == 13 ? 36 : 28, rank == 13 ? 34 : 24, rank == 13 ? 4 : 3);
    }
    cairo_restore(cr);
    // Suit pips on the oval's flanks and under it.
    DrawPip(cr, suit, kCx - orx + 2, oy, 22, false, colour);
    DrawPip(cr, suit, kCx + orx - 2, oy, 22, false, colour);
    DrawPip(cr, suit, kCx, kFrameY + kFrameH - 50, 36, true, colour);
    FrameBorder(cr, theme, suit);
}

}  // namespace artgen
