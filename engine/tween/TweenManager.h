// Owns the running tweens and moves them once per frame. The application wires it into the frame loop:
//     loop.tweens = [] { engine::TweenManager::Get().Update(); };
#pragma once
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class TweenManager {
public:
    static TweenManager& Get();

    // Every factory registers its tween here; it first moves in the next Update that begins.
    void Add(TweenPtr tween);

    // Moves every playing tween by this frame's game time (real time for unscaled ones), from
    // engine::Time. Tweens made or killed by callbacks meanwhile are safe: new ones wait for the next pass.
    void Update();
    // As Update, but tweens made in this frame move at most new_step seconds in it. The frame after the loop slept
    // spans the whole sleep, and a tween that the wake-up starts must begin at its start rather than skip ahead.
    void Update(double new_step);
    // The same with explicit steps, seconds.
    void Update(double delta, double unscaled_delta, double new_step = std::numeric_limits<double>::infinity());

    // Each returns how many tweens it stopped. complete = true jumps them to their ends first. Tweens inside
    // sequences are found too; the sequence plays on without them.
    int Kill(const std::string& id, bool complete = false);
    int Kill(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    int Complete(const Object* target) { return Kill(target, true); }
    int Complete(const std::string& id) { return Kill(id, true); }

    bool IsTweening(const Object* target) const;
    bool IsTweening(const std::string& id) const;
    // Tweens still to play or playing, not paused (a sequence counts as one).
    size_t PlayingCount() const;
    // Every tween the manager still holds, paused ones included.
    size_t ActiveCount() const;
    // Real seconds before any playing tween next changes something: 0 while one moves, infinity when none plays.
    double QuietFor() const;

private:
    TweenManager() = default;
    int KillWhere(const std::function<bool(const Tween&)>& match, bool complete);
    void Prune();

    std::vector<TweenPtr> tweens_;
    int updating_ = 0;
};

}  // namespace engine
