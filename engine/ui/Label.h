// A text label: UTF-8 text in a font and size, aligned nine ways inside its rect, optionally wrapped and outlined.
#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Label : public Graphic {
public:
    Label() { raycastTarget = false; }

    std::string text;     // UTF-8
    std::string font;     // font name; empty is the default font
    float fontSize = 32;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;       // wrap at the rect's width
    float lineSpacing = 1;  // multiple of the line height
    Color outlineColor = Color::Clear();
    float outlineWidth = 0;  // canvas units; 0 draws no outline

    void SetText(std::string t) { text = std::move(t); }
    float preferredWidth() const override;   // the widest line without wrapping
    float preferredHeight() const override;  // the wrapped height at the current width

    void CollectDraw(DrawContext& ctx) const override;
    std::string TypeName() const override { return "Label"; }
};

}  // namespace engine
