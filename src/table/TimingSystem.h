// The play clock: stopped until the player's first action, two points off every ten seconds it runs.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace engine {
class Label;
}

namespace cardeloom {

class SolitaireBoard;

class TimingSystem : public engine::Component {
public:
    int last_second = 0;
    float timing_duration = 0;  // seconds played
    bool timing_running = false;
    engine::Handle<engine::Label> timing_label;
    SolitaireBoard* solitaire_board = nullptr;

    void StartTiming(SolitaireBoard* board, float duration);
    void ResumeTiming();
    void PauseTiming() { timing_running = false; }
    int PlaySecond() const;
    void UpdateState(bool visable);
    void Replay();
    // Runs the clock by seconds: the frame's work, callable directly.
    void Tick(float seconds);
    void Update() override;
    // "mm:ss" with at least two digits each.
    static std::string FormatClock(int seconds);
    std::string TypeName() const override { return "TimingSystem"; }

private:
    void Show();
};

}  // namespace cardeloom
