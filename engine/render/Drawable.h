// What the renderer draws: one DrawItem per quad or text block, and the Drawable interface components implement
// to emit them. Every position in a DrawItem is in screen pixels, origin bottom-left, y up (see ui/Screen.h).
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Drawable;
struct Screen;

enum class DrawKind { Image, Text, Custom };

// Grey draws the picture desaturated (a locked theme), Card is the card material, HoleMask darkens everything
// outside a hole (tutorials).
enum class Material { Default, Grey, Card, HoleMask };

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// The hole of a HoleMask quad: the quad is drawn dark everywhere except inside the hole.
struct HoleMaskParams {
    Vec2 center;          // screen pixels in a DrawItem; local units of the node on a Graphic
    Vec2 size;            // full width and height of the hole, same units
    bool circle = false;  // an ellipse inscribed in size instead of a rectangle
};

struct TextParams {
    std::string text;     // UTF-8
    std::string font;     // font name; empty means the default font
    float fontSize = 32;  // screen pixels (the label's size times the canvas scale)
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;       // wrap at the rect's width; otherwise lines overflow
    float lineSpacing = 1;  // multiple of the font's line height
    Color outlineColor = Color::Clear();
    float outlineWidth = 0;  // screen pixels; 0 draws no outline
};

struct DrawItem {
    DrawKind kind = DrawKind::Image;
    // The quad's corners in screen pixels: bottom-left, bottom-right, top-right, top-left of the node's rect as
    // seen on screen. Rotation about the view axis and the squeeze of a turn about the vertical axis are in them.
    std::array<Vec2, 4> corners{};
    UvRect uv;                     // the texture area mapped onto the corners (top-left to bottom-right)
    Color color = Color::White();  // tint with every group alpha already multiplied in
    Material material = Material::Default;
    HoleMaskParams hole;                   // for Material::HoleMask
    std::shared_ptr<const Sprite> sprite;  // null: a plain coloured quad
    ImageType imageType = ImageType::Simple;
    SpriteBorder border;               // nine-slice borders in sprite pixels (Sliced only)
    float borderScale = 1;             // screen pixels per sprite pixel of the borders
    bool fillCenter = true;            // Sliced: draw the middle slice
    TextParams text;                   // for DrawKind::Text; the text is laid out inside the corners
    const Drawable* source = nullptr;  // the emitter, for Custom items the renderer may know about
    bool clipped = false;              // inside a RectMask: draw only what lies inside clip
    Rect clip;                         // screen pixels
    int canvasOrder = 0;               // sortingOrder of the canvas drawn in
    uint64_t sortKey = 0;              // position in the list; items are drawn in increasing key
    const Node* node = nullptr;        // the node that drew it (valid while the node lives): Path() names it

    // True when the quad faces the viewer (its corners wind counter-clockwise in y-up screen space).
    bool FrontFacing() const;
    Rect Bounds() const;  // axis-aligned screen bounds of the corners
};

// True when a node with this local-to-screen matrix shows its front: the 2D part keeps its winding. A node
// seen edge-on (within a few thousandths of a degree) counts as not facing.
bool FacesViewer(const Mat4& m);

// Handed to Drawable::CollectDraw for each node in drawing order.
class DrawContext {
public:
    DrawContext(const Screen& screen, std::vector<DrawItem>& out) : screen_(screen), out_(out) {}

    const Screen& screen() const { return screen_; }
    const Node* node() const { return node_; }
    const Mat4& matrix() const { return matrix_; }  // node local units to screen pixels
    float alpha() const { return alpha_; }          // product of the group alphas above the node
    int canvasOrder() const { return canvas_order_; }
    const Rect* clip() const { return clipped_ ? &clip_ : nullptr; }  // null when not masked

    // The corners of a rect in the node's local units, projected to the screen (z dropped).
    std::array<Vec2, 4> Corners(const Rect& local) const;
    Vec2 ToScreen(Vec2 local) const;
    // Screen pixels per local unit (the square root of the area scale of the projection).
    float PixelScale() const;
    // Determinant of the 2D part of the projection; negative when the node shows its back.
    float Determinant() const { return matrix_.at(0, 0) * matrix_.at(1, 1) - matrix_.at(0, 1) * matrix_.at(1, 0); }

    // Appends an item, filling canvasOrder, sortKey, node and source.
    void Emit(DrawItem item, const Drawable* source);

    // Set by the draw-list walk before each node.
    void Begin(const Node* node, const Mat4& matrix, float alpha, int canvas_order, const Rect* clip = nullptr);

private:
    const Screen& screen_;
    std::vector<DrawItem>& out_;
    const Node* node_ = nullptr;
    Mat4 matrix_;
    float alpha_ = 1;
    int canvas_order_ = 0;
    bool clipped_ = false;
    Rect clip_;
};

// Components that draw implement this next to engine::Component.
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void CollectDraw(DrawContext& ctx) const = 0;
};

}  // namespace engine
