// Particle emission and motion. Motion is explicit Euler per frame, which is plenty for effects this short.
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Pacing.h"
#include "engine/core/Time.h"

namespace engine {

float ParticleSystem::Next01() {
    // SplitMix64: small, fast and the same on every platform.
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Spawn() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    float ang = (direction + (Next01() - 0.5f) * spread) * kDegToRad;
    float speed = Lerp(speedMin, speedMax, Next01());
    p.velocity = {std::cos(ang) * speed, std::sin(ang) * speed};
    if (emitRadius > 0) {
        float r = emitRadius * std::sqrt(Next01()), a = Next01() * 360 * kDegToRad;
        p.position = {std::cos(a) * r, std::sin(a) * r};
    }
    p.lifetime = std::max(0.001f, Lerp(lifetimeMin, lifetimeMax, Next01()));
    float turn = Next01(), sign = Next01();
    p.rotation = randomRotation ? turn * 360 : 0;
    p.spin = sign < 0.5f ? -angularSpeed : angularSpeed;
    particles_.push_back(p);
}

void ParticleSystem::Play() {
    rng_ = seed;
    particles_.clear();
    playing_ = true;
    time_ = 0;
    rate_carry_ = 0;
    Emit(burstCount);
    Pacing::RequestFrames();
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    float left = dt;
    // A long frame may end a cycle and begin the next; each cycle gets its burst and its share of the rate.
    while (left > 0 && playing_) {
        float cycle = std::max(duration, 0.001f);
        float step = std::max(0.f, std::min(left, cycle - time_));  // a shortened duration ends the cycle now
        rate_carry_ += rateOverTime * step;
        // A little slack so that rounding in the sum does not drop a due particle.
        int n = static_cast<int>(rate_carry_ + 1e-4f);
        rate_carry_ -= static_cast<float>(n);
        Emit(n);
        time_ += step;
        left -= step;
        if (time_ >= cycle - 1e-5f) {
            if (looping) {
                time_ = 0;
                Emit(burstCount);
            } else {
                playing_ = false;
            }
        }
    }
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return Lerp(startSize, endSize, std::clamp(p.age / p.lifetime, 0.f, 1.f));
}

float ParticleSystem::AlphaOf(const Particle& p) const {
    return std::clamp(Lerp(startAlpha, endAlpha, std::clamp(p.age / p.lifetime, 0.f, 1.f)), 0.f, 1.f);
}

void ParticleSystem::Start() {
    if (playOnAwake && !playing_) Play();
}

void ParticleSystem::Update() {
    Simulate(static_cast<float>(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()));
    if (IsAlive()) Pacing::RequestFrames();
}

void ParticleSystem::CollectDraw(DrawContext& ctx) const {
    for (const Particle& p : particles_) {
        float size = SizeOf(p);
        float alpha = AlphaOf(p) * color.a * ctx.alpha();
        if (size <= 0 || alpha <= 0) continue;
        DrawItem item;
        item.kind = DrawKind::Custom;
        float h = size / 2;
        if (p.rotation != 0) {
            // A turned square: the corners rotate about the particle's centre.
            float c = std::cos(p.rotation * kDegToRad) * h, s = std::sin(p.rotation * kDegToRad) * h;
            Vec2 o = p.position;
            item.corners = {ctx.ToScreen(o + Vec2{-c + s, -s - c}), ctx.ToScreen(o + Vec2{c + s, s - c}),
                            ctx.ToScreen(o + Vec2{c - s, s + c}), ctx.ToScreen(o + Vec2{-c - s, -s + c})};
        } else {
            item.corners = ctx.Corners(Rect{p.position.x - h, p.position.y - h, size, size});
        }
        item.color = {color.r, color.g, color.b, alpha};
        if (sprite) {
            item.sprite = sprite;
            item.uv = sprite->uv();
        }
        ctx.Emit(std::move(item), this);
    }
}

}  // namespace engine
