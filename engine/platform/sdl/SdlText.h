// Text through SDL_ttf: fonts opened once per file and size, UTF-8 line breaking with alignment, white text
// blocks that the renderer tints, and the text measurer layout uses when real fonts are present.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/ui/TextMeasurer.h"

struct _TTF_Font;
struct SDL_Surface;

namespace engine {

class SdlFonts {
public:
    SdlFonts();
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;

    bool IsOpen() const { return ok_; }

    // The file a font name resolves to: a path or file name that exists, else DejaVu Sans (bold or mono when
    // the name says so), else the CJK font for text that needs it.
    std::string FontFile(std::string_view name, std::string_view text) const;
    // Null when no font file can be opened (logged once). At most kOpenFontLimit faces stay open; the least
    // recently asked for is closed to make room, so a pointer is good until the next call.
    _TTF_Font* Font(std::string_view name, std::string_view text, int px, int outline = 0);
    static constexpr size_t kOpenFontLimit = 8;
    // Faces open now, and whether one of them reads the given file (the CJK font opens only for CJK text).
    size_t openFonts() const { return fonts_.size(); }
    bool HasOpenFace(std::string_view file_part) const;
    // Closes every face; each opens again when next asked for. Start-up measures text at many sizes, and each
    // face keeps its glyphs: ReturnFreedMemory calls this once the first screens are laid out.
    void CloseFaces();

    struct Layout {
        std::vector<std::string> lines;
        std::vector<int> widths;  // pixels, per line
        int lineHeight = 0;       // pixels from one baseline to the next
        int glyphHeight = 0;      // pixels of one rendered line
        int width = 0, height = 0;
    };
    // Breaks text into lines at max_width pixels (<= 0: only at newlines). Words longer than a line break
    // between characters; CJK text breaks between any two characters.
    Layout LayoutText(std::string_view text, std::string_view font, int px, int max_width, float line_spacing);
    // Renders the laid-out lines in white on a transparent RGBA surface, each line aligned left (0), centred (1)
    // or right (2) in the block. With outline > 0, renders the outline pass instead, 2 * outline wider and
    // taller. The caller frees the surface; null when there is nothing to draw.
    SDL_Surface* RenderBlock(const Layout& layout, std::string_view font, std::string_view text, int px, int halign,
                             int outline);

private:
    int LineWidth(_TTF_Font* font, const std::string& s) const;

    bool ok_ = false;
    struct OpenFont {
        _TTF_Font* font = nullptr;  // null: the file could not be opened
        uint64_t used = 0;
        uint64_t used_ms = 0;  // SDL ticks when last asked for
    };
    // Faces not asked for in this long close (layouts stay cached): text that changes size as it moves would
    // otherwise keep a face and its glyphs for every size it passed through.
    static constexpr uint64_t kIdleFaceMs = 3000;
    uint64_t swept_ms_ = 0;
    std::map<std::tuple<std::string, int, int>, OpenFont> fonts_;
    uint64_t font_calls_ = 0;
    std::unordered_map<std::string, Layout> layouts_;
    mutable std::map<std::string, bool> missing_logged_;
    std::string FindFontFile(std::string_view name) const;
    mutable std::unordered_map<std::string, std::string> files_;  // name -> file, as found
    int freed_memory_hook_ = 0;
};

// Text measurement with real fonts; falls back to the estimate when no font can be opened.
class SdlTextMeasurer : public TextMeasurer {
public:
    explicit SdlTextMeasurer(SdlFonts& fonts) : fonts_(fonts) {}
    Vec2 Measure(std::string_view utf8, std::string_view font, float font_size, float max_width,
                 float line_spacing) const override;

private:
    SdlFonts& fonts_;
};

}  // namespace engine
