// Time to draw one full table frame with the offscreen software renderer at 1080 x 1920: 52 cards (backs and
// faces, some turned over), 20 sliced buttons with labels, and 100 particles in flight; and frames drawn only
// where they changed (a drag, the hint's arrow, a still frame).
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/sdl/ScaledTextures.h"
#include "engine/platform/sdl/Screenshot.h"
#include "engine/render/Damage.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

using namespace engine;

namespace {

std::shared_ptr<Sprite> Picture(const std::string& key, int w, int h, Color edge, Color fill, float border) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool e = x < border || y < border || x >= w - border || y >= h - border;
            Color c = e ? edge : fill;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = uint8_t(c.r * 255), p[1] = uint8_t(c.g * 255), p[2] = uint8_t(c.b * 255), p[3] = 255;
        }
    auto png = std::make_shared<std::vector<uint8_t>>(EncodePng(w, h, rgba.data()));
    auto s = Sprite::FromPng(key, png, w, h);
    s->border = {border, border, border, border};
    return s;
}

struct Table {
    World world;
    Screen screen;
    ParticleSystem* sparks = nullptr;

    explicit Table(int width = 1080, int height = 1920) {
        screen.SetSize(width, height);
        Node* canvas = world.CreateNode("canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        Node* bg = canvas->CreateChild("bg");
        bg->StretchToParent();
        bg->AddComponent<Image>()->color = Color::FromRgba8(20, 90, 50);

        auto back = Picture("back", 130, 180, Color::White(), Color::FromRgba8(30, 60, 160), 6);
        auto face = Picture("face", 130, 180, Color::FromRgba8(200, 200, 200), Color::White(), 4);
        for (int i = 0; i < 52; ++i) {
            Node* card = canvas->CreateChild("card" + std::to_string(i));
            card->SetAnchoredPosition({-450.f + 150 * (i % 7), 500.f - 60 * (i / 7)});
            card->SetSizeDelta({130, 180});
            card->SetLocalEulerAngles({0, i % 3 == 0 ? 0.f : 180.f, 0});
            for (auto [name, sprite, turn] : {std::tuple{"back", back, 0.f}, std::tuple{"face", face, 180.f}}) {
                Node* n = card->CreateChild(name);
                n->StretchToParent();
                n->SetLocalEulerAngles({0, turn, 0});
                n->AddComponent<Image>()->sprite = sprite;
            }
        }

        auto button = Picture("button", 60, 60, Color::FromRgba8(240, 180, 40), Color::FromRgba8(250, 220, 120), 16);
        for (int i = 0; i < 20; ++i) {
            Node* b = canvas->CreateChild("button" + std::to_string(i));
            b->SetAnchoredPosition({-400.f + 200 * (i % 5), -500.f - 100 * (i / 5)});
            b->SetSizeDelta({180, 80});
            auto* img = b->AddComponent<Image>();
            img->sprite = button;
            img->type = ImageType::Sliced;
            Node* t = b->CreateChild("label");
            t->StretchToParent();
            auto* label = t->AddComponent<Label>();
            label->text = "Button " + std::to_string(i);
            label->fontSize = 30;
            label->color = Color::Black();
            label->alignment = TextAnchor::MiddleCenter;
        }

        Node* fx = canvas->CreateChild("sparks");
        sparks = fx->AddComponent<ParticleSystem>();
        sparks->burstCount = 100;
        sparks->lifetimeMin = sparks->lifetimeMax = 1000;
        sparks->startSize = sparks->endSize = 30;
        sparks->color = Color::FromRgba8(255, 230, 120);
        sparks->Play();
        sparks->Simulate(0.5f);
    }
};

// The whole frame: the draw-list walk and the drawing.
void BM_DrawTableFrame(benchmark::State& state) {
    Table table;
    OffscreenRenderer renderer;
    renderer.Render(table.world, table.screen);  // textures and text are made once, as in a running game
    size_t items = 0;
    for (auto _ : state) {
        renderer.Render(table.world, table.screen);
        benchmark::ClobberMemory();
    }
    items = BuildDrawList(table.world, table.screen).items.size();
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_DrawTableFrame)->Unit(benchmark::kMillisecond);

// The same frame in a 540 x 960 window: every picture at half its size.
void BM_DrawTableFrame540x960(benchmark::State& state) {
    Table table(540, 960);
    OffscreenRenderer renderer;
    renderer.Render(table.world, table.screen);
    for (auto _ : state) {
        renderer.Render(table.world, table.screen);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawTableFrame540x960)->Unit(benchmark::kMillisecond);

// The draw-list walk alone, to tell the engine's share from the rasteriser's.
void BM_BuildTableDrawList(benchmark::State& state) {
    Table table;
    for (auto _ : state) benchmark::DoNotOptimize(BuildDrawList(table.world, table.screen));
}
BENCHMARK(BM_BuildTableDrawList)->Unit(benchmark::kMicrosecond);

// Frames drawn only where they changed, as the software window draws them: the walk, the damage and the
// clipped drawing. "pixels" is the share of the screen drawn per frame (1 is a full frame).
void RunDamaged(benchmark::State& state, const std::function<void(Table&, int)>& change, int width = 1080,
                int height = 1920, uint32_t format = 0) {
    Table table(width, height);
    table.sparks->Stop(true);  // the particles would damage every frame
    OffscreenRenderer renderer(format);
    DamageTracker tracker;
    renderer.Render(table.world, table.screen);
    tracker.Update(BuildDrawList(table.world, table.screen));
    double pixels = 0;
    int frame = 0;
    for (auto _ : state) {
        change(table, frame++);
        DrawList list = BuildDrawList(table.world, table.screen);
        Damage damage = tracker.Update(list);
        if (!damage.empty()) {
            renderer.Render(list, &damage);
            pixels += renderer.drawnPixels();
        }
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = pixels / std::max(1, frame) / (double(width) * height);
}

// A face-up card dragged across the table, a few pixels a frame; at the design size, where pictures are drawn at
// their own size, and in a 540 x 960 window, where each is drawn at half its size.
void DragCard(Table& t, int frame) {
    Node* card = t.world.Find("canvas/card0");
    card->SetAsLastSibling();
    card->SetAnchoredPosition({-450.f + 4 * (frame % 200), 500.f - 3 * (frame % 200)});
}
void BM_DamagedDragFrame(benchmark::State& state) { RunDamaged(state, DragCard); }
BENCHMARK(BM_DamagedDragFrame)->Unit(benchmark::kMillisecond);
void BM_DamagedDragFrame540x960(benchmark::State& state) { RunDamaged(state, DragCard, 540, 960); }
BENCHMARK(BM_DamagedDragFrame540x960)->Unit(benchmark::kMillisecond);
// The same into a desktop window's pixel format, as the software window draws.
void BM_DamagedDragFrame540x960Window(benchmark::State& state) {
    RunDamaged(state, DragCard, 540, 960, kWindowPixelFormat);
}
BENCHMARK(BM_DamagedDragFrame540x960Window)->Unit(benchmark::kMillisecond);

// The idle hint's arrow bobbing over a card: one small picture moving up and down.
void BM_DamagedHintArrowFrame(benchmark::State& state) {
    RunDamaged(state, [](Table& t, int frame) {
        Node* arrow = t.world.Find("canvas/arrow");
        if (!arrow) {
            arrow = t.world.Find("canvas")->CreateChild("arrow");
            arrow->SetSizeDelta({60, 80});
            arrow->AddComponent<Image>()->color = Color::FromRgba8(255, 220, 0);
        }
        arrow->SetAnchoredPosition({0, 200 + 20 * std::sin(frame * 0.1f)});
    });
}
BENCHMARK(BM_DamagedHintArrowFrame)->Unit(benchmark::kMillisecond);

// Nothing changed: the walk and the comparison, nothing drawn.
void BM_DamagedStillFrame(benchmark::State& state) {
    RunDamaged(state, [](Table&, int) {});
}
BENCHMARK(BM_DamagedStillFrame)->Unit(benchmark::kMicrosecond);

// Making the copy a picture is drawn from at another size: a card face of the shipped art at a 540 x 960
// window's card size, and the table background at half size.
void BM_ResampleCopy(benchmark::State& state) {
    int w = int(state.range(0)), h = int(state.range(1)), out_w = int(state.range(2)), out_h = int(state.range(3));
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i * 7);
    if (state.range(4))  // an opaque picture, as the table backgrounds are
        for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    for (auto _ : state)
        benchmark::DoNotOptimize(ScaledTextures::Resample(rgba.data(), w * 4, 0, 0, w, h, out_w, out_h));
}
BENCHMARK(BM_ResampleCopy)
    ->Args({330, 458, 72, 101, 0})
    ->Args({1080, 1920, 540, 960, 0})
    ->Args({1080, 1920, 540, 960, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
