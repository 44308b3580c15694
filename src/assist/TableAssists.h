// The play aids as the card table calls them: hint display, idle hint timer, resurrection and replay. They
// keep only the state the table reads; the aids themselves grow here.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace cardeloom {

class SolitaireBoard;

class HintSystem : public engine::Component {
public:
    bool hint_showing = false;
    void StopHint() { hint_showing = false; }
    std::string TypeName() const override { return "HintSystem"; }
};

// The idle hint's timer: restarted by every action, paused while a card is dragged.
class AutoHintSystem : public engine::Component {
public:
    engine::Handle<engine::Node> play_scene;
    bool timing = false;
    bool paused = false;
    float idle_seconds = 0;
    void StartHint(engine::Node* scene) { play_scene = scene; }
    void StartTiming() { timing = true, idle_seconds = 0; }
    void StopTiming() { timing = false; }
    void RestartTiming() { idle_seconds = 0; }
    void PauseTiming() { paused = true; }
    void ResumeTiming() { paused = false; }
    std::string TypeName() const override { return "AutoHintSystem"; }
};

class ResurrectionSystem : public engine::Component {
public:
    std::string TypeName() const override { return "ResurrectionSystem"; }
};

}  // namespace cardeloom

namespace cardeloom {

// The replay of a game from its start: the table records the starting layout when play begins.
class ReplaySystem {
public:
    void StartRecord(SolitaireBoard* solitaire_board);
    void LevelReplay(SolitaireBoard*) {}
};

}  // namespace cardeloom
