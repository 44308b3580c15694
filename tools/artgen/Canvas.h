// Drawing helpers shared by the art generator: image surfaces, colours, rounded shapes, fonts and PNG output.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace artgen {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// Colour from 0xRRGGBB and an opacity.
Rgba Hex(uint32_t rgb, double a = 1.0);
Rgba Mix(Rgba x, Rgba y, double t);
Rgba Lighter(Rgba c, double t);  // towards white
Rgba Darker(Rgba c, double t);   // towards black

// An ARGB image with its drawing context; owns both.
class Image {
public:
    Image(int width, int height);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

enum class Font { Sans, SansBold, SansCondensedBold, Serif, SerifBold, SerifCondensedBold };

// Loads the DejaVu faces once; call before any worker thread draws text.
void LoadFonts();
void SetFont(cairo_t* cr, Font font, double size);

void SetColor(cairo_t* cr, Rgba c);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Star(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double rotation = 0);

// Adds the outline of text to the path, centred on (cx, cy) by its ink box.
void TextPathCentred(cairo_t* cr, const std::string& text, double cx, double cy);
// Width and height of the ink box of text in the current font.
void TextInk(cairo_t* cr, const std::string& text, double& w, double& h);

// A soft radial glow of colour c, fading from alpha at the centre to nothing at radius.
void RadialGlow(cairo_t* cr, double cx, double cy, double radius, Rgba c);

// Adds small deterministic grain to every opaque pixel (amplitude in 0..255 levels).
void AddGrain(Image& image, uint32_t seed, int amplitude);

// Writes images and text files under one output root, creating folders and recording every file written.
class Output {
public:
    explicit Output(std::filesystem::path root) : root_(std::move(root)) {}
    void Png(const Image& image, const std::string& asset_path);
    void Text(const std::string& asset_path, const std::string& content);
    std::vector<std::string> Written() const;
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path Prepare(const std::string& asset_path);
    std::filesystem::path root_;
    mutable std::mutex mutex_;
    std::vector<std::string> written_;
};

}  // namespace artgen
