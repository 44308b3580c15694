// Label drawing and its preferred size through the installed text measurer.
#include "engine/ui/Label.h"

#include "engine/core/Node.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

// Measures and draws label text. Preferred width is measured with a wrap width of 0, meaning no
// wrapping, while preferred height uses the node's current width when wrap is on, so the width has
// to be set before the height is asked for. CollectDraw scales font size and outline width to
// screen pixels to match the corners.
float Label::preferredWidth() const { return TextMeasurer::Get().Measure(text, font, fontSize, 0, lineSpacing).x; }

float Label::preferredHeight() const {
    float width = wrap && node() ? node()->RectSize().x : 0;
    return TextMeasurer::Get().Measure(text, font, fontSize, width, lineSpacing).y;
}

void Label::CollectDraw(DrawContext& ctx) const {
    // An empty label emits nothing.
    if (text.empty() || !node()) return;
    DrawItem item;
    item.kind = DrawKind::Text;
    item.color = color;
    item.color.a *= ctx.alpha();
    item.material = material;
    item.corners = ctx.Corners(node()->LocalRect());
    float scale = ctx.PixelScale();
    item.text.text = text;
    item.text.font = font;
    item.text.fontSize = fontSize * scale;
    item.text.alignment = alignment;
    item.text.wrap = wrap;
    item.text.lineSpacing = lineSpacing;
    item.text.outlineColor = outlineColor;
    item.text.outlineColor.a *= ctx.alpha();
    item.text.outlineWidth = outlineWidth * scale;
    ctx.Emit(std::move(item), this);
}

}  // namespace engine
