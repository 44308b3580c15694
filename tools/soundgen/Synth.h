// A tiny offline synthesiser: mono float buffers, tones with envelopes, filtered noise, and 16-bit WAV output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace soundgen {

inline constexpr int kRate = 44100;  // samples per second

struct Buffer {
    std::vector<float> samples;
    explicit Buffer(double seconds) : samples(static_cast<size_t>(seconds * kRate), 0.0f) {}
    double seconds() const { return static_cast<double>(samples.size()) / kRate; }
};

// Deterministic noise source (xorshift), so every run writes the same bytes.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    float Next();  // -1..1

private:
    uint32_t state_;
};

// A soft tone: fundamental plus a few decaying partials, attack then exponential decay, starting at `start` s.
struct Tone {
    double start = 0, freq = 440, length = 0.3, gain = 0.5;
    double attack = 0.005, decay = 0.15;  // decay: time constant of the fall, seconds
    double brightness = 0.3;              // weight of the upper partials
    double glide = 0;                     // pitch change over the length, in octaves
};
void AddTone(Buffer& b, const Tone& t);

// Band-passed noise burst with a centre frequency sweeping from f0 to f1.
struct Swish {
    double start = 0, length = 0.1, gain = 0.5, f0 = 1500, f1 = 3000, q = 1.2;
    double attack = 0.01;
    uint32_t seed = 1;
};
void AddSwish(Buffer& b, const Swish& s);

// Scales to the given peak (0..1) and fades the last few milliseconds so no file ends in a click.
void Normalise(Buffer& b, double peak);

// PCM 16-bit mono WAV bytes.
std::string WavBytes(const Buffer& b);

}  // namespace soundgen
