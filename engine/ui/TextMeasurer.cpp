// The installed text measurer and the deterministic estimate used when no font backend is present.
#include "engine/ui/TextMeasurer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

namespace {
const TextMeasurer* g_installed = nullptr;

// Decodes UTF-8; a malformed byte counts as one narrow character so broken text still measures.
std::vector<uint32_t> CodePoints(std::string_view s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back('?');
            ++i;
            continue;
        }
        uint32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

float Advance(uint32_t cp, float size) {
    bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
                (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFF60);
    return size * (wide ? 1.0f : 0.55f);
}
}  // namespace

const TextMeasurer& TextMeasurer::Get() {
    static EstimateTextMeasurer estimate;
    return g_installed ? *g_installed : estimate;
}

void TextMeasurer::Install(const TextMeasurer* measurer) { g_installed = measurer; }

Vec2 EstimateTextMeasurer::Measure(std::string_view utf8, std::string_view, float font_size, float max_width,
                                   float line_spacing) const {
    if (utf8.empty()) return {0, 0};
    auto cps = CodePoints(utf8);
    float widest = 0, line = 0, word = 0;
    int lines = 1;
    auto break_line = [&] {
        widest = std::max(widest, line);
        line = 0;
        ++lines;
    };
    // Greedy wrapping: a word moves to the next line when it no longer fits; a word wider than a line breaks
    // between characters.
    auto flush_word = [&](float space_before) {
        if (word <= 0) return;
        if (max_width > 0 && line > 0 && line + space_before + word > max_width) break_line(), space_before = 0;
        line += space_before + word;
        word = 0;
    };
    float pending_space = 0;
    for (uint32_t cp : cps) {
        if (cp == '\n') {
            flush_word(pending_space);
            pending_space = 0;
            break_line();
            continue;
        }
        if (cp == ' ') {
            flush_word(pending_space);
            pending_space = line > 0 ? Advance(cp, font_size) : 0;
            continue;
        }
        float a = Advance(cp, font_size);
        if (max_width > 0 && word > 0 && line == 0 && word + a > max_width) {
            line = word;
            word = 0;
            break_line();
        }
        word += a;
    }
    flush_word(pending_space);
    widest = std::max(widest, line);
    float line_height = font_size * 1.2f;
    return {widest, line_height + (lines - 1) * line_height * line_spacing};
}

}  // namespace engine
