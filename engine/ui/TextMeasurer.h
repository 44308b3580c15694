// Measures text for layout. The SDL renderer installs one backed by real fonts; headless runs use the estimate.
#pragma once
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Size in the font's pixels of text laid out at font_size; with max_width > 0 lines wrap at that width.
    // line_spacing multiplies the line height.
    virtual Vec2 Measure(std::string_view utf8, std::string_view font, float font_size, float max_width,
                         float line_spacing) const = 0;

    // The measurer in use: the installed one, else the estimate. Install(nullptr) goes back to the estimate.
    static const TextMeasurer& Get();
    static void Install(const TextMeasurer* measurer);
};

// A deterministic stand-in: each code point is 0.55 font sizes wide (full-width CJK 1.0), a line is 1.2 font
// sizes high, and wrapping breaks at spaces (or anywhere in a word longer than the line).
class EstimateTextMeasurer : public TextMeasurer {
public:
    Vec2 Measure(std::string_view utf8, std::string_view font, float font_size, float max_width,
                 float line_spacing) const override;
};

}  // namespace engine
