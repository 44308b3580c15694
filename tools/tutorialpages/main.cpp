// tutorialpages PACKAGE_DIR OUT_DIR: renders the six rules pages from the real table with the built packages,
// then draws the arrows and highlights over each frame, so the pages always show the current art.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/platform/sdl/Screenshot.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Screen.h"
#include "table/CollectStack.h"
#include "table/NextHideStack.h"
#include "table/NextOpenStack.h"
#include "table/NormalPoker.h"
#include "table/NormalStack.h"
#include "table/PlayTableBuilder.h"
#include "table/SolitaireBoard.h"
#include "table/TableRecord.h"
#include "table/TableSound.h"

namespace fs = std::filesystem;
using namespace cardeloom;

namespace {

// The harness display is created at this size and BoxOf flips y against kScreenH, so the overlays
// line up with the frame only while both use the same values.
constexpr int kScreenW = 1080, kScreenH = 1920;
// 1080 * 920 / 800 = 1242, so the full frame width and this height shrink to the page by the same
// factor.
constexpr int kCropH = 1242;  // the pictures keep the page slot's 800 x 920 aspect
constexpr int kPageW = 800, kPageH = 920;

// A screen rectangle in pixels, y down from the top as Cairo draws.
struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};

// Takes the node's four corners through its transform and keeps their extremes, so a rotated or
// scaled node still gets an upright box around it. World y runs upwards and is flipped here: a
// corner at y 1800 lands at 1920 - 1800 = 120 from the top.
Box BoxOf(engine::Node* n) {
    engine::Rect r = n->LocalRect();
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (engine::Vec2 c : {r.min(), engine::Vec2{r.x + r.width, r.y}, r.max(), engine::Vec2{r.x, r.y + r.height}}) {
        engine::Vec3 p = n->TransformPoint(engine::Vec3(c));
        x0 = std::min<double>(x0, p.x), x1 = std::max<double>(x1, p.x);
        y0 = std::min<double>(y0, kScreenH - p.y), y1 = std::max<double>(y1, kScreenH - p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Smallest box holding both inputs. Given the two ends of a row or a run of cards, it also spans
// what lies between them.
Box Around(Box a, Box b) {
    double x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    double x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The overlays of one page, in screen pixels.
struct Overlay {
    std::vector<Box> rings;
    std::vector<std::pair<Box, Box>> arrows;  // from the middle of one box to the middle of the other
    // Horizontal bands of the frame (top, height) stacked into the picture; their heights add up to kCropH.
    std::vector<std::pair<int, int>> bands{{0, kCropH}};
};

// Only builds the path; the caller strokes or fills it. Cairo joins the arcs with straight edges
// by itself, and the new sub-path keeps it from drawing a line from an earlier point. The radius
// should be no more than half the shorter side.
void RoundedRect(cairo_t* cr, Box b, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, b.x + b.w - r, b.y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, b.x + b.w - r, b.y + b.h - r, r, 0, M_PI / 2);
    cairo_arc(cr, b.x + r, b.y + b.h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, b.x + r, b.y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// The box is widened by 12 pixels on each side so that the line runs around the card or button
// instead of over its edge.
void Ring(cairo_t* cr, Box b) {
    b = {b.x - 12, b.y - 12, b.w + 24, b.h + 24};
    // Widths go 36, 29, 22, 15, each at 12% opacity. The strokes overlap most near the middle, so
    // the glow is strongest there and fades outwards. A stroke consumes the path, which is why it
    // is rebuilt each time.
    for (int i = 4; i >= 1; --i) {  // a soft glow under the line
        RoundedRect(cr, b, 22);
        cairo_set_source_rgba(cr, 1, 0.82, 0.29, 0.12);
        cairo_set_line_width(cr, 8.0 + 7 * i);
        cairo_stroke(cr);
    }
    RoundedRect(cr, b, 22);
    cairo_set_source_rgb(cr, 1, 0.82, 0.29);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
}

// Draws a curved shaft with a triangular head whose tip sits on the middle of the target box.
// Boxes whose middles are less than a pixel apart give no usable direction, so nothing is drawn
// for them.
void Arrow(cairo_t* cr, Box from, Box to) {
    double x0 = from.cx(), y0 = from.cy(), x1 = to.cx(), y1 = to.cy();
    double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    if (len < 1) return;
    // Bow the shaft to one side, as a finger's swipe would curve.
    double mx = (x0 + x1) / 2 - dy * 0.18, my = (y0 + y1) / 2 + dx * 0.18;
    // The head points along the line from the control point to the tip, which is the direction in
    // which the bowed curve arrives. Using the straight line between the boxes would leave the
    // head askew on the shaft.
    double ang = std::atan2(y1 - my, x1 - mx), head = 58;
    // The shaft ends about 46 pixels short of the tip, just inside the head, so its round cap is
    // covered and does not blunt the point.
    double bx = x1 - std::cos(ang) * head * 0.8, by = y1 - std::sin(ang) * head * 0.8;
    // The first pass lays down a dark, wider shape and the second the gold one on top. Shaft
    // widths of 30 and 18 leave a dark rim of 6 pixels on either side.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, x0, y0);
        cairo_curve_to(cr, mx, my, mx, my, bx, by);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, pass == 0 ? 30 : 18);
        if (pass == 0) cairo_set_source_rgba(cr, 0.2, 0.12, 0, 0.55);
        else cairo_set_source_rgb(cr, 1, 0.82, 0.29);
        cairo_stroke(cr);
        cairo_move_to(cr, x1, y1);
        cairo_line_to(cr, x1 - std::cos(ang - 0.5) * head, y1 - std::sin(ang - 0.5) * head);
        cairo_line_to(cr, x1 - std::cos(ang + 0.5) * head, y1 - std::sin(ang + 0.5) * head);
        cairo_close_path(cr);
        // The 12 pixel outline reaches 6 pixels beyond the triangle, matching the rim of the
        // shaft. The inside needs no dark fill because the second pass covers it.
        if (pass == 0) {
            cairo_set_line_width(cr, 12);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        } else {
            cairo_fill(cr);
        }
    }
}

// Works in two steps: the overlays are drawn on a full-size copy of the frame, then the bands are
// cut from that copy and scaled into the page. Overlays can therefore use plain screen pixels,
// whatever the bands do with them later.
bool WritePage(const engine::Pixels& frame, const Overlay& o, const fs::path& out) {
    cairo_surface_t* full = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, frame.width, frame.height);
    unsigned char* data = cairo_image_surface_get_data(full);
    int stride = cairo_image_surface_get_stride(full);
    // The frame is tightly packed RGBA bytes, while Cairo wants one native 32-bit word per pixel
    // with alpha on top and rows spaced by its own stride. Alpha is forced to opaque, so the
    // colours need no premultiplying.
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t* p = &frame.rgba[size_t(y * frame.width + x) * 4];
            auto* q = reinterpret_cast<uint32_t*>(data + y * stride) + x;
            *q = 0xff000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        }
    // Cairo has to be told that the pixels were written behind its back before it draws on the
    // surface again.
    cairo_surface_mark_dirty(full);
    cairo_t* cr = cairo_create(full);
    for (const Box& b : o.rings) Ring(cr, b);
    for (auto& [from, to] : o.arrows) Arrow(cr, from, to);
    cairo_destroy(cr);

    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPageW, kPageH);
    cr = cairo_create(page);
    // From here on coordinates are frame pixels; for a 1080 wide frame both factors are about
    // 0.741, so nothing is stretched.
    cairo_scale(cr, double(kPageW) / frame.width, double(kPageH) / kCropH);
    int at = 0;
    for (auto [top, height] : o.bands) {
        // A clip can only shrink, so without the save and restore the second band would be clipped
        // to nothing.
        cairo_save(cr);
        cairo_rectangle(cr, 0, at, frame.width, height);
        cairo_clip(cr);
        // Shifts the frame so that row `top` lands on row `at`. For the band {1478, 442} placed at
        // 800 the offset is -678, which puts frame row 1478 on picture row 800.
        cairo_set_source_surface(cr, full, 0, at - top);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
        cairo_paint(cr);
        cairo_restore(cr);
        if (at > 0) {  // mark the cut, so it reads as two views and not as a glitch in the felt
            cairo_rectangle(cr, 0, at - 3, frame.width, 6);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
            cairo_fill(cr);
        }
        at += height;
    }
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(page, out.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(page);
    cairo_surface_destroy(full);
    return ok;
}

// Looks through the seven piles' stacks and then the open stack, not the collect or hidden ones,
// and returns null when the number is in neither. The page overlays use the result unchecked, so
// they may only name cards their own layout puts there.
NormalPoker* Card(SolitaireBoard* board, int number) {
    for (auto* stack : board->normal_stacks)
        for (auto* p : stack->current_pokers)
            if (p->poker_number == number) return p;
    for (auto* p : board->next_open_stack->current_pokers)
        if (p->poker_number == number) return p;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tutorialpages PACKAGE_DIR OUT_DIR\n");
        return 2;
    }
    engine::testing::Harness h(1.0 / 60, engine::DisplayInfo{kScreenW, kScreenH});
    engine::Screen::main().SetSize(kScreenW, kScreenH);
    engine::RegisterEngineComponents();
    TableRecord::Reset();
    // Both callbacks do nothing, so sounds handed to them are dropped during the rendering.
    TableSound::SetPlayer([](const std::string&) {}, [](const std::string&) {});
    int loaded = 0;
    for (auto& entry : fs::directory_iterator(argv[1]))
        if (entry.path().extension() == ".assetbundle" && engine::AssetBundle::LoadFromFile(entry.path().string()))
            ++loaded;
    // Pages without the packaged art would be useless, so the run stops before any output folder
    // is made.
    if (loaded == 0) {
        std::fprintf(stderr, "tutorialpages: no packages in %s\n", argv[1]);
        return 1;
    }
    fs::path out = fs::path(argv[2]) / "assets/builds/common/textures/play_tutorial";
    fs::create_directories(out);

    // Numbers: suit (n-1)/13, rank (n-1)%13+1; suits 0 and 2 are black.
    struct Page {
        SolitaireStart start;
        // Kept as a function because the boxes depend on where the nodes end up; it runs only
        // after the board has been laid out.
        std::function<Overlay(SolitaireBoard*, engine::Node*)> overlay;
    };
    std::vector<Page> pages;
    // Card 40 is rank 1 of suit 3. The other three suits already have collected cards, so the
    // arrow leads to the fourth, still empty collect stack.
    pages.push_back(
        {SolitaireStart::FromPiles({{40}, {-6, 21}, {-5, -7, 35}, {-9, 8}, {-10, -11, 24}, {-12, 50}, {-13, -28, 37}},
                                   {{1, 2, 3, 4}, {14, 15}, {27}}),
         [](SolitaireBoard* b, engine::Node*) {
             Overlay o;
             Box row = Around(BoxOf(b->collect_stacks[0]->node()), BoxOf(b->collect_stacks[3]->node()));
             o.rings.push_back(row);
             o.arrows.push_back({BoxOf(Card(b, 40)->node()), BoxOf(b->collect_stacks[3]->node())});
             return o;
         }});
    // Card 7 is a black seven and card 21, (21-1)%13+1 = 8 of suit 1, a red eight: a single card
    // moving onto the next higher rank of the other colour.
    pages.push_back({SolitaireStart::FromPiles(
                         {{-2, 30}, {-3, 21}, {-5, -6, 45}, {-9, 7}, {-10, -11, 24}, {-12, 50}, {-13, -28, 37}}),
                     [](SolitaireBoard* b, engine::Node*) {
                         Overlay o;
                         o.rings.push_back(BoxOf(Card(b, 7)->node()));
                         o.arrows.push_back({BoxOf(Card(b, 7)->node()), BoxOf(Card(b, 21)->node())});
                         return o;
                     }});
    // Cards 48, 8 and 20 are a red nine, black eight and red seven. The ring encloses the whole
    // run, while the arrow starts at its top card and ends on card 36, a black ten.
    pages.push_back(
        {SolitaireStart::FromPiles(
             {{-2, 30}, {-3, 11}, {-5, -6, 48, 8, 20}, {-9, 42}, {-10, -14, 24}, {-12, 36}, {-13, -28, 37}}),
         [](SolitaireBoard* b, engine::Node*) {
             Overlay o;
             Box run = Around(BoxOf(Card(b, 48)->node()), BoxOf(Card(b, 20)->node()));
             o.rings.push_back(run);
             o.arrows.push_back({BoxOf(Card(b, 48)->node()), BoxOf(Card(b, 36)->node())});
             return o;
         }});
    // Card 26 is a red king with the black queen 12 on it. The fifth pile is empty and has no card
    // to aim at, so the stack's own node gives the target box.
    pages.push_back(
        {SolitaireStart::FromPiles({{-2, 30}, {-3, 11}, {-5, -6, 48}, {-9, 42}, {}, {-14, 36}, {-13, -28, 26, 12}}),
         [](SolitaireBoard* b, engine::Node*) {
             Overlay o;
             o.rings.push_back(BoxOf(b->normal_stacks[4]->node()));
             o.arrows.push_back({BoxOf(Card(b, 26)->node()), BoxOf(b->normal_stacks[4]->node())});
             return o;
         }});
    // Card 44 is in none of the piles, only last in the third list, so Card finds it in the open
    // stack.
    pages.push_back(
        {SolitaireStart::FromPiles(
             {{-2, 30}, {-3, 11}, {-5, -6, 48}, {-9, 42}, {-10, -14, 24}, {-12, 36}, {-13, -28, 26}}, {}, {17, 33, 44}),
         [](SolitaireBoard* b, engine::Node*) {
             Overlay o;
             o.rings.push_back(BoxOf(b->next_hide_stack->node()));
             o.arrows.push_back({BoxOf(b->next_hide_stack->node()), BoxOf(Card(b, 44)->node())});
             return o;
         }});
    pages.push_back(
        {SolitaireStart::FromPiles(
             {{-2, 30}, {-3, 11, 49}, {-5, -6, 48}, {-9, 42}, {-10, -14, 24}, {-12, 36, 22}, {-13, -28, 26}}),
         [](SolitaireBoard*, engine::Node* scene) {
             Overlay o;
             // The cards above, the button bar below: the felt between says nothing.
             o.bands = {{0, 800}, {kScreenH - (kCropH - 800), kCropH - 800}};
             // A button that is not found is skipped, leaving a page with fewer rings. The boxes
             // stay in full-frame pixels, so a ring shows up only where one of the two bands
             // covers it.
             for (const char* name : {"btn_hint", "btn_undo", "booster_magic"})
                 if (engine::Node* n =
                         scene->Find(std::string("main_canvas/root/solitaire_board/layout_buttons/") + name))
                     o.rings.push_back(BoxOf(n));
             return o;
         }});

    engine::OffscreenRenderer renderer;
    for (size_t i = 0; i < pages.size(); ++i) {
        // Each page gets a fresh table, destroyed again after its picture is written, so that no
        // cards from one layout appear in the next.
        engine::Node* scene = PlayTableBuilder::Build(h.world());
        SolitaireBoard* board = PlayTableBuilder::BoardOf(scene);
        h.RunFrames(1);
        try {
            board->StartBoard(scene, pages[i].start);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "tutorialpages: page %zu cannot be laid out: %s\n", i + 1, e.what());
            return 1;
        }
        h.RunUntil([&] { return board->Available(); }, 10);
        h.RunSeconds(1.0);
        // No frame may run between this render and the overlay call below, since the boxes are
        // read from the live nodes and must match the captured picture.
        if (!renderer.Render(h.world(), engine::Screen::main())) return 1;
        fs::path file = out / ("page_" + std::to_string(i + 1) + ".png");
        if (!WritePage(renderer.Read(), pages[i].overlay(board, scene), file)) {
            std::fprintf(stderr, "tutorialpages: could not write %s\n", file.c_str());
            return 1;
        }
        h.world().Destroy(scene);
        h.RunFrames(1);
    }
    std::printf("tutorialpages: %zu pages in %s\n", pages.size(), out.c_str());
    return 0;
}
