// Drawing helpers shared by the art generator.
#include "Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace artgen {

// Wraps cairo in small helpers: shapes and text outlines are added to the current path for the
// caller to fill or stroke, while a glow paints itself. An Image owns a surface and the context
// that draws on it; drawing goes through the context, and grain and PNG output work on the surface
// after a flush. Text needs SetFont first, because the measuring and outline helpers use the font
// the context holds. Font faces are shared by all contexts and loaded once, and Output guards its
// list of written files with a mutex.
Rgba Hex(uint32_t rgb, double a) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

// Linear blend of the four channels, alpha included: t = 0 gives x and t = 1 gives y. t is not
// clamped, so values outside 0..1 run past the end colours.
Rgba Mix(Rgba x, Rgba y, double t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// White and black borrow c's own alpha, so the opacity stays as it was. Darker(c, 0.4) keeps 60%
// of each colour channel.
Rgba Lighter(Rgba c, double t) { return Mix(c, {1, 1, 1, c.a}, t); }
Rgba Darker(Rgba c, double t) { return Mix(c, {0, 0, 0, c.a}, t); }

// cr_ is created from surface_, which works because the class declares surface_ first: members are
// initialised in declaration order, not in the order of this list.
Image::Image(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Image::~Image() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

namespace {

struct FontFile {
    Font font;
    const char* file;
    const char* toy_family;
    cairo_font_slant_t slant;
    cairo_font_weight_t weight;
};

// Rows must follow the order of the Font enum: SetFont uses the enum value as an index into
// g_faces, which is filled by row number.
constexpr std::array<FontFile, 6> kFontFiles{{
    {Font::Sans, "DejaVuSans.ttf", "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL},
    {Font::SansBold, "DejaVuSans-Bold.ttf", "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD},
    {Font::SansCondensedBold, "DejaVuSansCondensed-Bold.ttf", "DejaVu Sans Condensed", CAIRO_FONT_SLANT_NORMAL,
     CAIRO_FONT_WEIGHT_BOLD},
    {Font::Serif, "DejaVuSerif.ttf", "DejaVu Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL},
    {Font::SerifBold, "DejaVuSerif-Bold.ttf", "DejaVu Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD},
    {Font::SerifCondensedBold, "DejaVuSerifCondensed-Bold.ttf", "DejaVu Serif Condensed", CAIRO_FONT_SLANT_NORMAL,
     CAIRO_FONT_WEIGHT_BOLD},
}};

// Faces live for the whole run; the tool exits soon after drawing.
std::array<cairo_font_face_t*, kFontFiles.size()> g_faces{};
std::once_flag g_fonts_once;

void LoadFontsOnce() {
    static FT_Library library = nullptr;
    const bool have_ft = FT_Init_FreeType(&library) == 0;
    const std::array<std::filesystem::path, 2> dirs{"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu"};
    for (size_t i = 0; i < kFontFiles.size(); ++i) {
        const FontFile& f = kFontFiles[i];
        for (const auto& dir : dirs) {
            FT_Face face = nullptr;
            const std::string path = (dir / f.file).string();
            // If FreeType does not start, the file is absent or the face cannot be opened, the
            // slot stays null and the fallback below fills it.
            if (have_ft && std::filesystem::exists(path) && FT_New_Face(library, path.c_str(), 0, &face) == 0) {
                // The cairo face goes on using the FT_Face, so neither the face nor the library is
                // released here.
                g_faces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
                break;
            }
        }
        // Without the font files fall back to whatever fontconfig offers under the family name.
        if (!g_faces[i]) g_faces[i] = cairo_toy_font_face_create(f.toy_family, f.slant, f.weight);
    }
}

}  // namespace

// Cheap to repeat, so SetFont can call it each time; threads that arrive together wait until the
// first has filled g_faces.
void LoadFonts() { std::call_once(g_fonts_once, LoadFontsOnce); }

void SetFont(cairo_t* cr, Font font, double size) {
    LoadFonts();
    cairo_set_font_face(cr, g_faces[static_cast<size_t>(font)]);
    cairo_set_font_size(cr, size);
}

void SetColor(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corner arcs overlap. A 100 by 40 box
    // asked for 30 gets 20, which rounds its short ends fully.
    r = std::min({r, w / 2, h / 2});
    // Starts afresh so that cairo does not draw a line from the previous point to the first arc;
    // the straight edges come from the joins between arcs.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // The quarter turn back puts the first outer tip at the top. With 5 points there are ten
        // vertices, 36 degrees apart, alternating between the two radii.
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void TextInk(cairo_t* cr, const std::string& text, double& w, double& h) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    w = e.width;
    h = e.height;
}

void TextPathCentred(cairo_t* cr, const std::string& text, double cx, double cy) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The bearings are the offset from the pen to the ink box, so subtracting them centres the
    // visible ink. With cx 100, width 40 and x_bearing 3 the pen starts at 77 and the ink spans 80
    // to 120.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, text.c_str());
}

void RadialGlow(cairo_t* cr, double cx, double cy, double radius, Rgba c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    // A straight fade would still have 55% of the alpha here; 45% makes the glow drop faster near
    // the centre and trail off longer.
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, c.a * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void AddGrain(Image& image, uint32_t seed, int amplitude) {
    cairo_surface_flush(image.surface());
    unsigned char* data = cairo_image_surface_get_data(image.surface());
    const int stride = cairo_image_surface_get_stride(image.surface());
    // A xorshift generator started at zero stays at zero, so seed 0 is replaced by a nonzero
    // constant.
    uint32_t state = seed ? seed : 0x9e3779b9u;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < image.width(); ++x) {
            // The state advances before the opacity test, so the noise at a position depends on
            // the seed and the image width, not on which other pixels are transparent.
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const uint32_t px = row[x];
            const int a = static_cast<int>(px >> 24);
            if (a != 255) continue;  // premultiplied edges stay untouched
            // Maps the state to -amplitude..amplitude: amplitude 4 takes the remainder by 9, 0..8,
            // and subtracts 4. The three channels share d, so the grain changes brightness rather
            // than tint.
            const int d = static_cast<int>(state % static_cast<uint32_t>(2 * amplitude + 1)) - amplitude;
            auto ch = [&](int shift) {
                return static_cast<uint32_t>(std::clamp(static_cast<int>((px >> shift) & 0xff) + d, 0, 255));
            };
            row[x] = 0xff000000u | (ch(16) << 16) | (ch(8) << 8) | ch(0);
        }
    }
    // Tells cairo that the pixels changed behind its back, so later drawing does not rely on
    // cached content.
    cairo_surface_mark_dirty(image.surface());
}

std::filesystem::path Output::Prepare(const std::string& asset_path) {
    const std::filesystem::path path = root_ / asset_path;
    std::filesystem::create_directories(path.parent_path());
    // Creating folders that already exist is no error, so that step runs outside the lock; the
    // shared list is what needs it.
    std::lock_guard lock(mutex_);
    written_.push_back(asset_path);
    return path;
}

void Output::Png(const Image& image, const std::string& asset_path) {
    const auto path = Prepare(asset_path);
    cairo_surface_flush(image.surface());
    if (cairo_surface_write_to_png(image.surface(), path.string().c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path.string());
}

void Output::Text(const std::string& asset_path, const std::string& content) {
    const auto path = Prepare(asset_path);
    // Binary mode keeps line endings exactly as given on every platform.
    std::ofstream out(path, std::ios::binary);
    out << content;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::string> Output::Written() const {
    std::lock_guard lock(mutex_);
    auto files = written_;
    // Sorting the copy makes the result independent of the order in which files were written.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace artgen
