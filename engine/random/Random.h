// Seeded uniform random numbers: one process-wide source (seeded from --seed or the clock) and
// independent instances for tools. The same seed gives the same sequence on every platform.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    // Uniform in [min, max_exclusive); returns min when the range is empty.
    int Range(int min, int max_exclusive);
    // Uniform in [min, max]; the bounds may come in either order.
    float Range(float min, float max);
    // Uniform in [0, 1].
    float value();
    // Uniform in [0, bound); bound 0 gives 0.
    uint64_t Below(uint64_t bound);
    uint64_t NextU64();

    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) {
            const size_t j = static_cast<size_t>(Below(i));
            std::swap(items[i - 1], items[j]);
        }
    }

    // The process-wide source the game draws from.
    static Random& Global();
    // Reseeds the process-wide source; without a seed it takes one from the clock and entropy.
    static void SeedGlobal(uint64_t seed);
    static void SeedGlobalFromClock();

private:
    uint64_t seed_ = 0;
    uint64_t state_[4] = {};
};

// A random identifier in the 36-character hyphenated lower-case form (version 4, from the system's
// entropy source rather than the seeded game source, so seeded runs still get distinct ids).
std::string NewGuid();

}  // namespace engine
