// A small particle effect: bursts and a steady rate of sprites (or soft dots) flying out in a cone, pulled by
// gravity, growing or shrinking and fading over their lives. Seeded, so a seeded run looks the same each time.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Drawable.h"
#include "engine/ui/Sprite.h"

namespace engine {

struct Particle {
    Vec2 position;                // node-local units
    Vec2 velocity;                // units per second
    float age = 0, lifetime = 1;  // seconds
    float rotation = 0;           // degrees
    float spin = 0;               // degrees per second
};

class ParticleSystem : public Component, public Drawable {
public:
    // Emission.
    int burstCount = 20;      // particles at the start of each cycle
    float rateOverTime = 0;   // further particles per second while a cycle runs
    float duration = 1;       // seconds of one cycle
    bool looping = false;     // start a new cycle when one ends
    bool playOnAwake = true;  // play when the component starts
    int maxParticles = 1000;
    float emitRadius = 0;  // particles start anywhere in a disc of this radius, units

    // Each particle.
    float lifetimeMin = 0.6f, lifetimeMax = 1.0f;  // seconds
    float speedMin = 200, speedMax = 400;          // units per second
    float direction = 90;                          // degrees, 0 along +x, 90 straight up
    float spread = 360;                            // degrees of the cone around direction
    float gravity = 0;                             // units per second squared, downwards
    float startSize = 24, endSize = 0;             // units, over life
    float startAlpha = 1, endAlpha = 0;            // over life
    float angularSpeed = 0;                        // degrees per second, each particle's sign random
    bool randomRotation = false;                   // start each particle at a random angle
    Color color = Color::White();
    std::shared_ptr<const Sprite> sprite;  // null draws a soft round dot
    bool useUnscaledTime = false;
    uint64_t seed = 1;

    void Play();                    // restarts the cycle, reseeds and emits the burst
    void Stop(bool clear = false);  // no more emission; live particles finish unless cleared
    void Clear();
    void Emit(int count);
    // Advances the effect by dt seconds; Update calls it with the frame's time.
    void Simulate(float dt);

    bool IsPlaying() const { return playing_; }
    // Emitting, or particles still in flight.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }  // seconds into the current cycle

    // Size and alpha of a particle now.
    float SizeOf(const Particle& p) const;
    float AlphaOf(const Particle& p) const;

    void Start() override;
    void Update() override;
    void CollectDraw(DrawContext& ctx) const override;
    std::string TypeName() const override { return "ParticleSystem"; }

private:
    float Next01();
    void Spawn();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;
    float rate_carry_ = 0;
    uint64_t rng_ = 0;
};

}  // namespace engine
