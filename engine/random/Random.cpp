// xoshiro256** seeded through splitmix64, with bias-free range reduction written out here so that
// a seed replays identically whatever the standard library's distributions do.
#include "engine/random/Random.h"

#include <fmt/format.h>

#include <chrono>
#include <random>

namespace engine {

namespace {

// Advances x on each call, so one seed yields a series of words. The mixing is one-to-one, so
// Seed's four words differ and cannot all be zero, a state the generator would never leave.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be from 1 to 63; 0 or 64 would shift by the full word width, which is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    for (auto& s : state_) s = SplitMix(x);
}

uint64_t Random::NextU64() {
    // The result is taken from the state before it is updated. The updates below build on each
    // other, so reordering them changes the sequence for every seed.
    const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

uint64_t Random::Below(uint64_t bound) {
    if (bound == 0) return 0;
    // Rejects the 2^64 mod bound lowest values so every remainder is equally likely.
    const uint64_t threshold = (0 - bound) % bound;
    uint64_t r;
    do r = NextU64();
    while (r < threshold);
    return r % bound;
}

int Random::Range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    // Widened to 64 bits because the span between two ints can exceed what an int holds.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max_exclusive) - min);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(Below(span)));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
    return static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Random& Random::Global() {
    static Random global = [] {
        Random r;
        // The entropy goes into the upper half, where the clock count changes slowly.
        r.Seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               (static_cast<uint64_t>(std::random_device{}()) << 32));
        return r;
    }();
    return global;
}

void Random::SeedGlobal(uint64_t seed) { Global().Seed(seed); }

void Random::SeedGlobalFromClock() {
    SeedGlobal(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
               (static_cast<uint64_t>(std::random_device{}()) << 32));
}

std::string NewGuid() {
    // Each thread seeds its own generator, so ids need no lock and take nothing from Global's
    // sequence.
    thread_local std::mt19937_64 gen = [] {
        std::random_device rd;
        std::seed_seq seq{rd(), rd(), rd(), rd(), rd(), rd(), rd(), rd()};
        return std::mt19937_64(seq);
    }();
    uint64_t hi = gen(), lo = gen();
    // Sets the first digit of the third group to 4; the next line limits the fourth group's first
    // digit to 8, 9, a or b.
    hi = (hi & ~0xF000ull) | 0x4000ull;                         // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", hi >> 32, (hi >> 16) & 0xFFFF, hi & 0xFFFF, lo >> 48,
                       lo & 0xFFFFFFFFFFFFull);
}

}  // namespace engine
