// The UI kit: nine-slice buttons and panels, toggles, progress bar, rewards (coin, star, chest, cups),
// icons, page dots and the small effect pictures (glow, arrows, particle dot, sparkle).
#include "Icons.h"
#include "Jobs.h"
#include "LevelArt.h"
#include "Rewards.h"

#include <cmath>
#include <string>

namespace artgen {
namespace {

// Queues the UI kit as independent jobs: nearly every one makes an image, hands it to a drawing
// function and writes it as PNG, and a last one writes a table of stretch borders. Nothing is
// drawn while the list is being built; the work happens when a job runs. The drawing functions
// paint back to front in fixed pixel offsets, so shadows and lips come first and later shapes
// cover most of them. The border table is kept by hand beside these offsets, and a change to a
// corner radius, margin or picture size usually needs a matching change there. Jobs share the
// output object, this path prefix and the table, and need no particular order among themselves.
const std::string kUi = "assets/builds/common/textures/ui/";

// Stretchable borders of each nine-slice picture, in pixels: left, top, right, bottom.
struct Slice {
    // Bare file name without folder, since the table is written into the same folder as the
    // pictures it describes.
    std::string file;
    int left, top, right, bottom;
};
// Each border has to reach past the parts that must not stretch. The buttons show why sides
// differ: their bottom value 52 is the 2 pixel margin, the 10 pixel lip and the 40 pixel corner
// radius together. A zero top and bottom means the picture has no fixed strip in that direction,
// as with the ribbon and the pill shapes, whose round ends take up the full height.
const std::vector<Slice>& Slices() {
    static const std::vector<Slice> slices = {
        {"btn_green.png", 48, 40, 48, 52},   {"btn_blue.png", 48, 40, 48, 52},    {"btn_orange.png", 48, 40, 48, 52},
        {"btn_grey.png", 48, 40, 48, 52},    {"panel.png", 64, 64, 64, 64},       {"ribbon.png", 130, 0, 130, 0},
        {"progress_bg.png", 22, 0, 22, 0},   {"progress_fill.png", 18, 0, 18, 0}, {"row.png", 30, 30, 30, 30},
        {"switch_track.png", 42, 0, 42, 0},  {"pill.png", 44, 0, 44, 0},          {"focus_frame.png", 44, 44, 44, 44},
        {"hover_frame.png", 44, 44, 44, 44},
    };
    return slices;
}

// Paints lip, face, gloss and edge line in that order. At the 240 x 124 size used below, the lip
// shape ends at y = 122 and the face at y = 112, so 10 pixels of the darker shape stay visible
// underneath. Both the lip and the edge line are derived from the bottom colour, so a new button
// colour needs just its two gradient ends.
void Button(Image& image, uint32_t top, uint32_t bottom) {
    cairo_t* cr = image.cr();
    const double w = image.width(), h = image.height(), r = 40, lip = 10;
    // Darker lip under the face gives the button its thickness.
    RoundedRect(cr, 2, 4, w - 4, h - 6, r);
    SetColor(cr, Darker(Hex(bottom), 0.35));
    cairo_fill(cr);
    RoundedRect(cr, 2, 2, w - 4, h - 4 - lip, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 2, 0, h - lip);
    const Rgba a = Hex(top), b = Hex(bottom);
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Gloss band on the upper half.
    RoundedRect(cr, 14, 8, w - 28, (h - lip) * 0.38, r * 0.6);
    SetColor(cr, Hex(0xffffff, 0.22));
    cairo_fill(cr);
    // The face outline is added again because the plain fills above consumed the path. Stroking it
    // after the gloss keeps the edge line on top.
    RoundedRect(cr, 2, 2, w - 4, h - 4 - lip, r);
    cairo_set_line_width(cr, 2);
    SetColor(cr, Darker(Hex(bottom), 0.25));
    cairo_stroke(cr);
}

// Three nested shapes: shadow, gold frame, cream inside. The inner shape is inset by 10 pixels and
// its radius is 10 smaller (52 to 42), which keeps the corners concentric and the gold band
// equally wide all round. Corners end 56 pixels from the left and right edges, within the 64 pixel
// stretch border.
void Panel(Image& image) {
    cairo_t* cr = image.cr();
    const double w = image.width(), h = image.height();
    RoundedRect(cr, 4, 8, w - 8, h - 10, 52);
    SetColor(cr, Hex(0x000000, 0.25));
    cairo_fill(cr);
    RoundedRect(cr, 4, 4, w - 8, h - 12, 52);
    SetColor(cr, Hex(0xd9a441));
    cairo_fill(cr);
    RoundedRect(cr, 14, 14, w - 28, h - 32, 42);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 14, 0, h - 18);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.98, 0.93);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.96, 0.91, 0.80);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Ribbon(Image& image) {
    cairo_t* cr = image.cr();
    const double w = image.width(), h = image.height();
    const Rgba red = Hex(0xc8283c), dark = Hex(0x8a1426);
    // Tails folded behind the band.
    for (int side = 0; side < 2; ++side) {
        // The direction sign mirrors one set of offsets for both ends. With a width of 600 the
        // left tail runs from x = 4 to 114 and the right one from 596 to 486, each with its notch
        // 36 pixels in from the outer end.
        const double x0 = side ? w - 4 : 4, dir = side ? -1 : 1;
        cairo_move_to(cr, x0, 36);
        cairo_line_to(cr, x0 + dir * 110, 36);
        cairo_line_to(cr, x0 + dir * 110, h - 8);
        cairo_line_to(cr, x0, h - 8);
        cairo_line_to(cr, x0 + dir * 36, (36 + h - 8) / 2);
        cairo_close_path(cr);
        SetColor(cr, dark);
        cairo_fill(cr);
    }
    // Starts at x = 70, so it covers the inner 44 pixels of each tail and hides their straight
    // inner ends. It must be drawn after them. Past x = 114 nothing but the band and its gold
    // lines remains, which is what lets the middle stretch from 130 on.
    RoundedRect(cr, 70, 12, w - 140, h - 40, 12);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 12, 0, h - 28);
    cairo_pattern_add_color_stop_rgb(p, 0, Lighter(red, 0.15).r, Lighter(red, 0.15).g, Lighter(red, 0.15).b);
    cairo_pattern_add_color_stop_rgb(p, 1, red.r, red.g, red.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0xf6d27a));
    cairo_move_to(cr, 84, 22);
    cairo_line_to(cr, w - 84, 22);
    cairo_move_to(cr, 84, h - 38);
    cairo_line_to(cr, w - 84, h - 38);
    cairo_stroke(cr);
}

void Toggle(Image& image, bool on) {
    cairo_t* cr = image.cr();
    const double w = image.width(), h = image.height();
    RoundedRect(cr, 2, 2, w - 4, h - 4, h / 2);
    SetColor(cr, on ? Hex(0x3fbf5f) : Hex(0x9aa0a8));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0x000000, 0.18));
    cairo_stroke(cr);
    // The knob centre sits half a height from the end it rests at: in a 150 x 84 picture x = 108
    // when on and x = 42 when off. Its radius of 34 leaves a 6 pixel rim inside the track.
    const double kx = on ? w - h / 2 : h / 2;
    cairo_arc(cr, kx, h / 2 + 2, h / 2 - 8, 0, 2 * M_PI);
    SetColor(cr, Hex(0x000000, 0.2));
    cairo_fill(cr);
    cairo_arc(cr, kx, h / 2, h / 2 - 8, 0, 2 * M_PI);
    SetColor(cr, Hex(0xffffff));
    cairo_fill(cr);
}

// The switch's pill in white with a soft inner shade, so the widget can tint it with either state's colour.
void SwitchTrack(Image& image) {
    cairo_t* cr = image.cr();
    const double w = image.width(), h = image.height();
    RoundedRect(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
    SetColor(cr, Hex(0xffffff));
    cairo_fill_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 2, 0, h - 2);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.16);
    // The shade is gone at 45 percent of the height and stays fully transparent below, because
    // cairo extends the last stop of a gradient.
    cairo_pattern_add_color_stop_rgba(p, 0.45, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 2);
    SetColor(cr, Hex(0x000000, 0.15));
    cairo_stroke(cr);
}

// The switch's knob: a white disc with a soft drop shadow.
void SwitchKnob(Image& image) {
    cairo_t* cr = image.cr();
    const double c = image.width() / 2.0, r = c - 6;
    // Drawn before the disc, which hides the strong centre of the glow and leaves a faint rim,
    // heavier below because the glow is centred 3 pixels lower.
    RadialGlow(cr, c, c + 3, r + 5, Hex(0x000000, 0.35));
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, c - r, 0, c + r);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.90, 0.91, 0.93);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A light row under a setting or a statistic: cream with a thin warm border.
void Row(Image& image) {
    cairo_t* cr = image.cr();
    const double w = image.width(), h = image.height();
    RoundedRect(cr, 2, 3, w - 4, h - 4, 26);
    SetColor(cr, Hex(0x8a6a2a, 0.18));
    cairo_fill(cr);
    // Ends 3 pixels above the shadow shape, leaving a thin strip of it visible at the bottom. The
    // 26 pixel corners stop 28 pixels from the sides, inside the 30 pixel border.
    RoundedRect(cr, 2, 2, w - 4, h - 6, 26);
    SetColor(cr, Hex(0xfffaf0));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, Hex(0xe2c992));
    cairo_stroke(cr);
}

// Draws either the golden filling or the dark translucent trough. The end radius follows the
// height, so the caps end at x = 18 for the 36 pixel filling and x = 22 for the 44 pixel trough,
// matching their stretch borders. A new height therefore means new borders.
void ProgressBar(Image& image, bool fill) {
    cairo_t* cr = image.cr();
    const double w = image.width(), h = image.height();
    RoundedRect(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
    if (fill) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.86, 0.36);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.93, 0.58, 0.10);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // The gloss has its own round ends, finished by about x = 13.4 at a height of 36, so they
        // stay inside the unstretched 18 pixels.
        RoundedRect(cr, 8, 4, w - 16, h * 0.3, h * 0.15);
        SetColor(cr, Hex(0xffffff, 0.35));
        cairo_fill(cr);
    } else {
        SetColor(cr, Hex(0x3a2a1a, 0.55));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        SetColor(cr, Hex(0x000000, 0.35));
        cairo_stroke(cr);
    }
}

void Dot(Image& image, bool current) {
    cairo_t* cr = image.cr();
    const double c = image.width() / 2.0;
    cairo_arc(cr, c, c, c - 3, 0, 2 * M_PI);
    SetColor(cr, current ? Hex(0xffffff) : Hex(0xffffff, 0.35));
    cairo_fill(cr);
}

void Arrow(Image& image, double angle) {
    cairo_t* cr = image.cr();
    const double c = image.width() / 2.0;
    // Moves the origin to the centre so the arrow turns in place. The shape is defined pointing
    // right; as cairo's y axis points down, a positive angle turns clockwise and a quarter turn
    // gives the down arrow. The transform is left in place, which is fine as the image is used for
    // this one drawing.
    cairo_translate(cr, c, c);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -c * 0.7, -c * 0.22);
    cairo_line_to(cr, c * 0.05, -c * 0.22);
    cairo_line_to(cr, c * 0.05, -c * 0.55);
    cairo_line_to(cr, c * 0.8, 0);
    cairo_line_to(cr, c * 0.05, c * 0.55);
    cairo_line_to(cr, c * 0.05, c * 0.22);
    cairo_line_to(cr, -c * 0.7, c * 0.22);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xffd23f));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, Hex(0x9a5a00));
    cairo_stroke(cr);
}

void Sparkle(Image& image) {
    cairo_t* cr = image.cr();
    const double c = image.width() / 2.0;
    RadialGlow(cr, c, c, c * 0.6, Hex(0xffffff, 0.6));
    // Four long points with a very small inner radius (about 4.5 against 30.4 at 64 pixels) make
    // the thin cross shape; the glow softens its middle.
    Star(cr, c, c, 4, c * 0.95, c * 0.14);
    SetColor(cr, Hex(0xffffff));
    cairo_fill(cr);
}

// A rounded outline the size of a card (165 x 229 at 2x): the keyboard focus (bold, warm) and the pointer's
// hover mark (thin, white).
void CardFrame(Image& image, Rgba colour, double width) {
    cairo_t* cr = image.cr();
    // Half the line width plus 2 keeps the solid stroke's outer edge 2 pixels inside the picture
    // for any width: a 14 pixel line centred at 9 covers 2 to 16.
    const double w = image.width(), h = image.height(), inset = width / 2 + 2;
    RoundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, 22);
    cairo_set_line_width(cr, width + 10);
    // The halo takes the hue but not the opacity of the colour given, so it is equally faint for
    // both frames. It goes under the solid line, which reuses the preserved path.
    SetColor(cr, Rgba{colour.r, colour.g, colour.b, 0.3});
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    SetColor(cr, colour);
    cairo_stroke(cr);
}

}  // namespace

// The jobs keep a reference to the output object, so it must outlive the list and every run of it.
// Everything else a job needs is copied into it, since the locals here are gone by the time it
// runs.
void AddUiJobs(Jobs& jobs, Output& out) {
    const std::pair<const char*, std::pair<uint32_t, uint32_t>> buttons[] = {{"green", {0x7ddc5a, 0x2f9e3a}},
                                                                             {"blue", {0x6cc2ff, 0x2a6fd0}},
                                                                             {"orange", {0xffc25a, 0xf07a1c}},
                                                                             {"grey", {0xd4d8de, 0x8c939e}}};
    // The colour pair is copied into the lambda under a new name, because the array it comes from
    // lives only until this function returns.
    for (const auto& [name, colours] : buttons)
        AddPicture(jobs, out, 240, 124, kUi + "btn_" + name + ".png",
                   [c = colours](Image& i) { Button(i, c.first, c.second); });
    AddPicture(jobs, out, 300, 300, kUi + "panel.png", Panel);
    AddPicture(jobs, out, 600, 150, kUi + "ribbon.png", Ribbon);
    AddPicture(jobs, out, 150, 84, kUi + "toggle_on.png", [](Image& i) { Toggle(i, true); });
    AddPicture(jobs, out, 150, 84, kUi + "toggle_off.png", [](Image& i) { Toggle(i, false); });
    AddPicture(jobs, out, 150, 84, kUi + "switch_track.png", SwitchTrack);
    AddPicture(jobs, out, 84, 84, kUi + "switch_knob.png", SwitchKnob);
    AddPicture(jobs, out, 200, 100, kUi + "row.png", Row);
    AddPicture(jobs, out, 300, 44, kUi + "progress_bg.png", [](Image& i) { ProgressBar(i, false); });
    AddPicture(jobs, out, 300, 36, kUi + "progress_fill.png", [](Image& i) { ProgressBar(i, true); });
    AddPicture(jobs, out, 96, 96, kUi + "coin.png", Coin);
    AddPicture(jobs, out, 96, 96, kUi + "star.png", StarPicture);
    AddPicture(jobs, out, 220, 200, kUi + "chest_closed.png", [](Image& i) { Chest(i, false); });
    AddPicture(jobs, out, 220, 200, kUi + "chest_open.png", [](Image& i) { Chest(i, true); });
    for (const std::string& name : IconNames())
        AddPicture(jobs, out, kIconSize, kIconSize, kUi + "icon_" + name + ".png",
                   [name](Image& i) { DrawIcon(i, name); });
    AddPicture(jobs, out, 140, 140, kUi + "level_badge.png", LevelBadge);
    AddPicture(jobs, out, 64, 64, kUi + "exp_gem.png", ExperienceGem);
    AddPicture(jobs, out, 512, 512, kUi + "light_rays.png", LightRays);
    AddPicture(jobs, out, 48, 48, kUi + "red_dot.png", RedDot);
    AddPicture(jobs, out, 200, 96, kUi + "pill.png", Pill);
    AddPicture(jobs, out, 220, 280, kUi + "reward_card_back.png", RewardCardBack);
    // The radius is half the picture size, so the glow reaches zero just at the edges and shows no
    // hard border. The particle dot below does the same at 32 pixels.
    AddPicture(jobs, out, 256, 256, kUi + "glow.png",
               [](Image& i) { RadialGlow(i.cr(), 128, 128, 128, Hex(0xffffff)); });
    AddPicture(jobs, out, 32, 32, kUi + "particle_dot.png",
               [](Image& i) { RadialGlow(i.cr(), 16, 16, 16, Hex(0xffffff)); });
    AddPicture(jobs, out, 64, 64, kUi + "sparkle.png", Sparkle);
    AddPicture(jobs, out, 330, 458, kUi + "focus_frame.png", [](Image& i) { CardFrame(i, Hex(0xffc93c), 14); });
    AddPicture(jobs, out, 330, 458, kUi + "hover_frame.png", [](Image& i) { CardFrame(i, Hex(0xffffff, 0.85), 7); });
    AddPicture(jobs, out, 128, 128, kUi + "arrow_right.png", [](Image& i) { Arrow(i, 0); });
    AddPicture(jobs, out, 128, 128, kUi + "arrow_down.png", [](Image& i) { Arrow(i, M_PI / 2); });
    // This path and the other capitalised ones below are written out in full instead of using the
    // shared prefix, and are passed on exactly as spelled.
    AddPicture(jobs, out, 32, 32, "Assets/Builds/common/textures/play_tutorial/dian1.png",
               [](Image& i) { Dot(i, true); });
    AddPicture(jobs, out, 32, 32, "Assets/Builds/common/textures/play_tutorial/dian2.png",
               [](Image& i) { Dot(i, false); });
    // File numbers start at 1 while levels start at 0: level 0, the copper cup, becomes
    // jiangbei1.png and level 3, the crystal one, jiangbei4.png.
    for (int level = 0; level < 4; ++level)
        AddPicture(jobs, out, 200, 210,
                   "Assets/Builds/common/textures/daily_challenges_view/jiangbei" + std::to_string(level + 1) + ".png",
                   [level](Image& i) { Cup(i, level); });
    AddPicture(jobs, out, 200, 200, "Assets/Builds/common/textures/play_start/New Game.png", NewGame);
    AddPicture(jobs, out, 160, 160, "Assets/Builds/common/textures/play_start/Daily Challenge.png", DailyChallenge);
    AddPicture(jobs, out, 128, 128, kUi + "challenge_stamp.png", [](Image& i) { ChallengeStamp(i, false); });
    AddPicture(jobs, out, 128, 128, kUi + "challenge_stamp_late.png", [](Image& i) { ChallengeStamp(i, true); });
    // Builds the text from the table alone, so it can run before or after the pictures are drawn.
    // The first button yields the line "btn_green.png,48,40,48,52". Fields are not quoted, so a
    // file name in the table must not contain a comma.
    jobs.push_back([&out] {
        std::string csv = "# file,left,top,right,bottom (stretchable borders in pixels)\n";
        for (const Slice& s : Slices())
            csv += s.file + "," + std::to_string(s.left) + "," + std::to_string(s.top) + "," + std::to_string(s.right) +
                   "," + std::to_string(s.bottom) + "\n";
        out.Text(kUi + "nine_slice.csv", csv);
    });
}

}  // namespace artgen
