// Fonts, line breaking and text blocks through SDL_ttf.
#include "engine/platform/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/FreedMemory.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The Debian packages' fonts on the desktop; on a phone the same files ship in the package's assets.
#ifdef __ANDROID__
const char* const kFontDirs[] = {"fonts", "fonts"};
#else
// The order matters: FontFile takes the CJK font from entry 1 and FindFontFile takes its
// last-resort DejaVu file from entry 0.
const char* const kFontDirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/wqy"};
#endif

// Tried through SDL's streams, which also reach a phone package's assets, where no path can be tested.
bool Openable(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}
constexpr size_t kLayoutCacheLimit = 4096;

// Decodes one code point at i and advances i; malformed bytes count as one replacement character.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length: 0xE4 >> 4 is 14, so three bytes. A stray
    // continuation byte gives 0, and a sequence cut off by the end of the string fails the size
    // test; both step one byte, so callers' loops always advance. The caller must pass i <
    // s.size().
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload, 0x0F for three bytes. E4 B8 AD gives 4, then 0x38
    // and 0x2D shifted in six bits at a time: 0x4E2D.
    uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n; ++k) cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
    return cp;
}

// Decides both the font file and where lines may break, so widening a range changes both. Kana,
// Hangul syllables and full-width forms count too.
bool IsCjk(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

bool HasCjk(std::string_view s) {
    for (size_t i = 0; i < s.size();)
        if (IsCjk(NextCodePoint(s, i))) return true;
    return false;
}

// Used wherever a line is measured or stored, so spaces at a break neither push a word to the next
// line nor shift centred and right-aligned text.
std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Pieces a line may break after: a word with its trailing spaces, or one CJK character.
std::vector<std::string> BreakPieces(std::string_view para) {
    std::vector<std::string> out;
    std::string cur;
    bool in_space = false;
    for (size_t i = 0; i < para.size();) {
        size_t start = i;
        uint32_t cp = NextCodePoint(para, i);
        std::string_view ch = para.substr(start, i - start);
        if (IsCjk(cp)) {
            if (!cur.empty()) out.push_back(std::move(cur)), cur.clear();
            out.emplace_back(ch);
            // Without this reset, a letter following "a 中" would push an empty piece, since cur
            // has just been emptied.
            in_space = false;
            continue;
        }
        if (cp == ' ') {
            in_space = true;
        } else if (in_space) {
            out.push_back(std::move(cur));
            cur.clear();
            in_space = false;
        }
        cur += ch;
    }
    if (!cur.empty()) out.push_back(std::move(cur));
    return out;
}

}  // namespace

SdlFonts::SdlFonts() {
    if (TTF_Init() != 0) {
        Log::Error("text: SDL_ttf cannot start ({})", TTF_GetError());
        return;
    }
    ok_ = true;
    // The hook captures this, so the destructor removes it before anything else. Only faces are
    // dropped; cached layouts hold no face and stay usable.
    freed_memory_hook_ = AddFreedMemoryHook([this] { CloseFaces(); });
}

SdlFonts::~SdlFonts() {
    RemoveFreedMemoryHook(freed_memory_hook_);
    // Faces must be closed while SDL_ttf is still running, hence before TTF_Quit.
    CloseFaces();
    if (ok_) TTF_Quit();
}

void SdlFonts::CloseFaces() {
    for (auto& [key, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    fonts_.clear();
}

std::string SdlFonts::FontFile(std::string_view name, std::string_view text) const {
    // DejaVu has no CJK glyphs; such text goes to the CJK font whatever name was asked for, so a label that
    // names a Latin font still reads in Chinese.
    if (HasCjk(text)) return std::string(kFontDirs[1]) + "/wqy-microhei.ttc";
    // Finding a name tries files on disk; a label whose text changes every second (the clock) asked each time.
    std::string key(name);
    // The name alone is enough as key, because text with CJK characters has already returned
    // above. A result is kept for good, so a font file added later under a name already looked up
    // is not noticed.
    if (auto it = files_.find(key); it != files_.end()) return it->second;
    return files_[key] = FindFontFile(name);
}

// Tries the name as a path, then in the directory from the environment, then in the built-in ones,
// each with no extension, .ttf and .ttc. If nothing opens, words in the name pick a DejaVu file;
// "mono" is tested first, so "Mono Bold" gets the regular mono face. That last path is returned
// untested, and Font reports it if it cannot be opened.
std::string SdlFonts::FindFontFile(std::string_view name) const {
    std::vector<std::string> dirs;
    if (const char* env = std::getenv("CARDELOOM_FONTS")) dirs.emplace_back(env);
    for (const char* d : kFontDirs) dirs.emplace_back(d);
    if (!name.empty()) {
        if (Openable(std::string(name))) return std::string(name);
        for (auto& d : dirs)
            for (const char* ext : {"", ".ttf", ".ttc"}) {
                std::string p = d + "/" + std::string(name) + ext;
                if (Openable(p)) return p;
            }
    }
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string file = lower.find("mono") != std::string::npos   ? "DejaVuSansMono"
                       : lower.find("bold") != std::string::npos ? "DejaVuSans-Bold"
                                                                 : "DejaVuSans";
    return std::string(kFontDirs[0]) + "/" + file + ".ttf";
}

// The face stays owned by the cache, and a later call may close it, so use it before asking for
// another. Returns null if SDL_ttf did not start, px is not positive or the file cannot be opened.
_TTF_Font* SdlFonts::Font(std::string_view name, std::string_view text, int px, int outline) {
    if (!ok_ || px <= 0) return nullptr;
    std::string file = FontFile(name, text);
    // Keyed by file rather than name, so names that lead to one file share a face. The outline
    // belongs in the key because it is set on the face itself.
    auto key = std::make_tuple(file, px, outline);
    ++font_calls_;
    const uint64_t now = SDL_GetTicks64();
    // The sweep walks every face, so it runs at most once per half idle period. The face being
    // asked for is spared, as it would only be reopened below.
    if (now - swept_ms_ > kIdleFaceMs / 2) {
        swept_ms_ = now;
        std::erase_if(fonts_, [&](auto& kv) {
            if (kv.first == key || now - kv.second.used_ms < kIdleFaceMs) return false;
            if (kv.second.font) TTF_CloseFont(kv.second.font);
            return true;
        });
    }
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.used = font_calls_;
        it->second.used_ms = now;
        return it->second.font;
    }
    // Text that grows or shrinks through many sizes would otherwise keep a face open for each.
    if (fonts_.size() >= kOpenFontLimit) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                       [](auto& a, auto& b) { return a.second.used < b.second.used; });
        if (oldest->second.font) TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), px);
    if (!font) {
        if (!missing_logged_[file]) Log::Error("text: cannot open font {} ({})", file, TTF_GetError());
        missing_logged_[file] = true;
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    // A failed open is stored as null too, so the file is not tried again on each call until the
    // entry is dropped.
    fonts_[key] = {font, font_calls_, now};
    return font;
}

bool SdlFonts::HasOpenFace(std::string_view file_part) const {
    for (auto& [key, f] : fonts_)
        if (f.font && std::get<0>(key).find(file_part) != std::string::npos) return true;
    return false;
}

int SdlFonts::LineWidth(_TTF_Font* font, const std::string& s) const {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
}

// Breaks text at newlines and, if max_width is positive, greedily between pieces. The font is
// opened only on a cache miss. Without a font the empty layout is returned uncached, so a later
// call tries again.
SdlFonts::Layout SdlFonts::LayoutText(std::string_view text, std::string_view font_name, int px, int max_width,
                                      float line_spacing) {
    std::string key = fmt::format("{}\x1f{}\x1f{}\x1f{}\x1f{}", text, font_name, px, max_width, line_spacing);
    if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
    Layout out;
    TTF_Font* font = Font(font_name, text, px);
    if (!font) return out;
    out.glyphHeight = TTF_FontHeight(font);
    // At least 1 whenever a font was found, which lets Measure read a line height of 0 as "no
    // font".
    out.lineHeight = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * line_spacing)));
    size_t start = 0;
    // The <= lets empty text, or text ending in a newline, still yield a last empty line: "a\n"
    // gives "a" and "".
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? text.size() - start : nl - start);
        std::string line;
        for (auto& piece : BreakPieces(para)) {
            std::string candidate = line + piece;
            if (max_width <= 0 || LineWidth(font, TrimRight(candidate)) <= max_width) {
                line = std::move(candidate);
                continue;
            }
            // The piece starts on a fresh line and is then added character by character. What is
            // left in line stays open, so the next piece can join it.
            if (!line.empty()) out.lines.push_back(TrimRight(line)), line.clear();
            // A piece wider than a whole line breaks between characters.
            for (size_t i = 0; i < piece.size();) {
                size_t s = i;
                NextCodePoint(piece, i);
                std::string next = line + piece.substr(s, i - s);
                // The test for an empty line puts at least one character on each line, even when
                // max_width is narrower than that character.
                if (!line.empty() && LineWidth(font, TrimRight(next)) > max_width) {
                    out.lines.push_back(TrimRight(line));
                    line = piece.substr(s, i - s);
                } else {
                    line = std::move(next);
                }
            }
        }
        out.lines.push_back(TrimRight(line));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    for (auto& l : out.lines) {
        out.widths.push_back(LineWidth(font, l));
        out.width = std::max(out.width, out.widths.back());
    }
    int n = static_cast<int>(out.lines.size());
    // The last line counts its glyph height, not the line skip: three lines with a skip of 20 and
    // glyphs of 17 make 57.
    out.height = n == 0 ? 0 : out.lineHeight * (n - 1) + out.glyphHeight;
    // Emptying the whole cache is harmless, since layouts are handed out by value and are simply
    // computed again.
    if (layouts_.size() >= kLayoutCacheLimit) layouts_.clear();
    layouts_[key] = out;
    return out;
}

// The caller owns the returned surface and must free it. The layout has to come from the same
// text, font and px. An outline of 2 turns a 100x30 layout into a 104x34 block, which DrawText
// shifts back by the same pad.
SDL_Surface* SdlFonts::RenderBlock(const Layout& layout, std::string_view font_name, std::string_view text, int px,
                                   int halign, int outline) {
    if (layout.width <= 0 || layout.height <= 0) return nullptr;
    TTF_Font* font = Font(font_name, text, px, outline);
    if (!font) return nullptr;
    int pad = std::max(0, outline);
    SDL_Surface* block =
        SDL_CreateRGBSurfaceWithFormat(0, layout.width + 2 * pad, layout.height + 2 * pad, 32, SDL_PIXELFORMAT_RGBA32);
    if (!block) return nullptr;
    // Transparent pixels are white as well, so filtering at glyph edges does not mix in a dark
    // colour before the vertex tint.
    SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        // An empty line has nothing to render but keeps its row, because y comes from the index.
        if (layout.lines[i].empty()) continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, layout.lines[i].c_str(), white);
        if (!line) continue;
        // For a 60 wide line in a 100 wide layout, x is 0, 20 or 40 for left, centre and right.
        int free_space = layout.width - layout.widths[i];
        int x = halign == 0 ? 0 : halign == 1 ? free_space / 2 : free_space;
        SDL_Rect dst{x, static_cast<int>(i) * layout.lineHeight, line->w, line->h};
        // Copy rather than blend: the block starts transparent and lines do not overlap at normal spacing.
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(line, nullptr, block, &dst);
        SDL_FreeSurface(line);
    }
    return block;
}

Vec2 SdlTextMeasurer::Measure(std::string_view utf8, std::string_view font, float font_size, float max_width,
                              float line_spacing) const {
    int px = std::max(1, static_cast<int>(std::lround(font_size)));
    // A width below one pixel becomes 1, because 0 would mean no wrapping.
    int wrap = max_width > 0 ? std::max(1, static_cast<int>(std::floor(max_width))) : 0;
    SdlFonts::Layout l = fonts_.LayoutText(utf8, font, px, wrap, line_spacing);
    if (l.lineHeight == 0) return EstimateTextMeasurer().Measure(utf8, font, font_size, max_width, line_spacing);
    // Measured at whole pixel sizes; scale back to the size asked for.
    float k = font_size / static_cast<float>(px);
    return {l.width * k, l.height * k};
}

}  // namespace engine
