// The program's own icon for the window and the desktop menu: two fanned cards on a round felt tile.
#include "Jobs.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {

// Draws the icon at 48, 128 and 256 pixels as separate jobs, each painting its own image and
// writing it as a PNG. AppIcon lays the felt tile, then calls Card for the face-down card and
// again for the face-up one, which therefore covers part of the first. Measurements are fractions
// of the image width, so one drawing serves all sizes.
void Card(cairo_t* cr, double s, double angle, double dx, bool face) {
    cairo_save(cr);
    cairo_translate(cr, s * (0.5 + dx), s * 0.54);
    cairo_rotate(cr, angle);
    const double w = s * 0.42, h = s * 0.58;
    RoundedRect(cr, -w / 2, -h / 2, w, h, s * 0.05);
    SetColor(cr, face ? Hex(0xfbfaf5) : Hex(0x2a4f9e));
    cairo_fill_preserve(cr);
    // The floor of one pixel keeps the outline visible on small icons: at 48 the fraction gives
    // 0.58, so 1 is used, while at 256 it gives about 3.1.
    cairo_set_line_width(cr, std::max(1.0, s * 0.012));
    SetColor(cr, face ? Hex(0x8a8a80) : Hex(0xe8e4d8));
    cairo_stroke(cr);
    if (face) {
        SetFont(cr, Font::SansBold, h * 0.62);
        TextPathCentred(cr, "\u2665", 0, h * 0.04);
        SetColor(cr, Hex(0xc8102e));
        cairo_fill(cr);
        SetFont(cr, Font::SansBold, h * 0.2);
        TextPathCentred(cr, "A", -w * 0.3, -h * 0.34);
        cairo_fill(cr);
    } else {
        RoundedRect(cr, -w / 2 + s * 0.03, -h / 2 + s * 0.03, w - s * 0.06, h - s * 0.06, s * 0.03);
        cairo_set_line_width(cr, std::max(1.0, s * 0.01));
        SetColor(cr, Hex(0xd9c27a));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void AppIcon(Image& image) {
    cairo_t* cr = image.cr();
    const double s = image.width();
    RoundedRect(cr, s * 0.03, s * 0.03, s * 0.94, s * 0.94, s * 0.2);
    cairo_pattern_t* felt = cairo_pattern_create_radial(s * 0.5, s * 0.4, s * 0.05, s * 0.5, s * 0.5, s * 0.7);
    cairo_pattern_add_color_stop_rgb(felt, 0, 0.2, 0.62, 0.36);
    cairo_pattern_add_color_stop_rgb(felt, 1, 0.07, 0.36, 0.2);
    cairo_set_source(cr, felt);
    cairo_fill(cr);
    cairo_pattern_destroy(felt);
    Card(cr, s, -0.26, -0.1, false);
    Card(cr, s, 0.16, 0.09, true);
}

}  // namespace

void AddAppIconJobs(Jobs& jobs, Output& out) {
    for (int size : {48, 128, 256}) {
        // The size is copied because the loop variable is gone when the job runs; out is held by
        // reference and must outlive the jobs.
        jobs.push_back([&out, size] {
            Image image(size, size);
            AppIcon(image);
            out.Png(image, "desktop/cardeloom-" + std::to_string(size) + ".png");
        });
    }
}

}  // namespace artgen
