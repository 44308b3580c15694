// Cost of one engine frame during play: 300 nodes (some nested), 60 tweens kept running and 20 routines
// looping on next-frame and timed waits, stepped at 1/120 s.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

constexpr double kStep = 1.0 / 120;
constexpr int kNodes = 300;
constexpr int kTweens = 60;
constexpr int kRoutines = 20;

// A routine that never ends: a few frames of work, then a short timed wait.
Routine Ticking(int* counter, double wait) {
    for (;;) {
        for (int i = 0; i < 3; ++i) {
            ++*counter;
            co_await NextFrame();
        }
        co_await Wait(wait);
    }
}

class Ticker : public Component {
public:
    void Update() override { ++updates; }
    int updates = 0;
    int ticks = 0;
};

class Scene {
public:
    Scene() {
        Time::Reset();
        TweenManager::Get().KillAll();
        loop_.tweens = [] { TweenManager::Get().Update(); };
        // Ten piles of thirty: each pile a root with a run of cards nested three deep, like a table.
        for (int p = 0; p < kNodes / 30; ++p) {
            Node* pile = world_.CreateNode("pile");
            nodes_.push_back(pile);
            for (int c = 0; c < 29; ++c) {
                Node* parent = c % 3 == 0 ? pile : nodes_.back();
                Node* card = parent->CreateChild("card");
                card->SetLocalPosition({static_cast<float>(c), static_cast<float>(-30 * c), 0});
                nodes_.push_back(card);
            }
        }
        for (int r = 0; r < kRoutines; ++r) {
            auto* t = nodes_[static_cast<size_t>(r * 15)]->AddComponent<Ticker>();
            t->StartRoutine(Ticking(&t->ticks, 0.01 * (1 + r % 5)));
        }
        for (int i = 0; i < kTweens; ++i) Restart(i);
    }
    ~Scene() { TweenManager::Get().KillAll(); }

    void Step() { loop_.Step(kStep); }
    size_t Playing() const { return TweenManager::Get().PlayingCount(); }

private:
    // Tween i of the set, remade on the same node whenever it ends so that the count stays constant.
    void Restart(int i) {
        Node* n = nodes_[static_cast<size_t>(i * 5 % kNodes)];
        float d = 0.2f + 0.05f * static_cast<float>(i % 5);
        float x = static_cast<float>((i * 37 + ++rounds_) % 200);
        TweenPtr t;
        switch (i % 6) {
            case 0: t = Tween::LocalMove(n, {x, -x, 0}, d); break;
            case 1: t = Tween::LocalRotate(n, {0, x, 0}, d, RotateMode::FastBeyond360); break;
            case 2: t = Tween::Scale(n, 0.5f + x / 200, d)->SetEase(Ease::OutBack); break;
            case 3: t = Tween::PunchPosition(n, {10, 10, 0}, d, 10, 1)->SetEase(Ease::Linear); break;
            case 4: t = Tween::LocalBezier(n, {x / 2, 50, 0}, {x, 0, 0}, d)->SetEase(Ease::InOutSine); break;
            default: {
                auto seq = Sequence::Create();
                seq->Append(Tween::Scale(n, 1.25f, d / 2))->Append(Tween::Scale(n, 1.f, d / 2));
                t = seq;
                break;
            }
        }
        t->OnComplete([this, i] { Restart(i); });
    }

    World world_;
    FrameLoop loop_{world_};
    std::vector<Node*> nodes_;
    int rounds_ = 0;
};

void BM_EngineFrame(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 120; ++i) scene.Step();  // past the first frame of every tween and routine
    for (auto _ : state) scene.Step();
    state.counters["tweens"] = static_cast<double>(scene.Playing());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
