// A tiny offline synthesiser: tones with envelopes, filtered noise, normalising and WAV output.
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// A xorshift generator: the same seed gives the same noise. The state must not be zero, because
// the shifts would keep it there. The division maps 32-bit values onto -1 to 1.
float Noise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 2147483647.5 - 1.0);
}

void AddTone(Buffer& b, const Tone& t) {
    const size_t first = static_cast<size_t>(t.start * kRate);
    const size_t count = static_cast<size_t>(t.length * kRate);
    // Partials of a struck bar: ratios and relative weights; the upper ones die away faster.
    constexpr double ratios[] = {1.0, 2.0, 3.0, 4.2};
    constexpr double weights[] = {1.0, 0.5, 0.25, 0.15};
    double phase[4] = {0, 0, 0, 0};
    // A tone that runs past the end of the buffer is cut there, and one that starts past it adds
    // nothing.
    for (size_t i = 0; i < count && first + i < b.samples.size(); ++i) {
        const double time = static_cast<double>(i) / kRate;
        // A linear rise over attack multiplied by an exponential fall: after decay seconds the
        // second factor is down to about 37 percent. decay must not be zero.
        const double env = std::min(1.0, time / t.attack) * std::exp(-time / t.decay);
        const double f = t.freq * std::pow(2.0, t.glide * time / t.length);
        double v = 0;
        for (int k = 0; k < 4; ++k) {
            // Phase is summed sample by sample because the frequency may glide; computing it as
            // frequency times time would give the wrong pitch during a glide.
            phase[k] += 2 * M_PI * f * ratios[k] / kRate;
            const double w = k == 0 ? 1.0 : t.brightness * weights[k] * std::exp(-time * k * 6);
            v += w * std::sin(phase[k]);
        }
        b.samples[first + i] += static_cast<float>(t.gain * env * v);
    }
}

void AddSwish(Buffer& b, const Swish& s) {
    Noise noise(s.seed);
    const size_t first = static_cast<size_t>(s.start * kRate);
    const size_t count = static_cast<size_t>(s.length * kRate);
    // Two state-variable band-pass stages in a row: one alone lets too much hiss through.
    double low = 0, band = 0, low2 = 0, band2 = 0;
    for (size_t i = 0; i < count && first + i < b.samples.size(); ++i) {
        const double u = static_cast<double>(i) / std::max<size_t>(count, 1);
        // The sweep is even in pitch, not in hertz: halfway from 900 to 2600 it is near 1530. Both
        // ends must be above zero.
        const double fc = s.f0 * std::pow(s.f1 / s.f0, u);
        // The cap at a sixth of the sample rate holds f to at most 2 * sin(pi / 6) = 1, which
        // keeps the filter stable.
        const double f = 2 * std::sin(M_PI * std::min(fc, kRate / 6.0) / kRate);
        const double in = noise.Next();
        // Order matters: high uses the previous low and band, then low uses the new band. The
        // second stage filters the first one's band output.
        const double high = in - low - band / s.q;
        band += f * high;
        low += f * band;
        const double high2 = band - low2 - band2 / s.q;
        band2 += f * high2;
        low2 += f * band2;
        const double time = static_cast<double>(i) / kRate;
        const double env = std::min(1.0, time / s.attack) * std::pow(1.0 - u, 2.0);
        b.samples[first + i] += static_cast<float>(s.gain * env * band2);
    }
}

void Normalise(Buffer& b, double peak) {
    float top = 0;
    for (float v : b.samples) top = std::max(top, std::abs(v));
    // A silent buffer gets scale 0 instead of a division by zero.
    const float scale = top > 0 ? static_cast<float>(peak / top) : 0.0f;
    const size_t fade = std::min<size_t>(b.samples.size(), kRate / 200);
    for (size_t i = 0; i < b.samples.size(); ++i) {
        b.samples[i] *= scale;
        const size_t left = b.samples.size() - i;
        // The last 5 ms ramp down so that the sound does not end in a click.
        if (left <= fade) b.samples[i] *= static_cast<float>(left) / static_cast<float>(fade);
    }
}

namespace {
void Put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, static_cast<uint16_t>(v & 0xffff));
    Put16(s, static_cast<uint16_t>(v >> 16));
}
}  // namespace

std::string WavBytes(const Buffer& b) {
    const uint32_t data_bytes = static_cast<uint32_t>(b.samples.size() * 2);
    std::string s = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header minus 8 is 36.
    Put32(s, 36 + data_bytes);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);  // PCM
    Put16(s, 1);  // mono
    Put32(s, kRate);
    Put32(s, kRate * 2);
    Put16(s, 2);
    Put16(s, 16);
    s += "data";
    Put32(s, data_bytes);
    for (float v : b.samples) {
        // Clamping comes before conversion, since a value beyond full scale would wrap to the
        // opposite sign in 16 bits.
        const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0);
        Put16(s, static_cast<uint16_t>(static_cast<int16_t>(q)));
    }
    return s;
}

}  // namespace soundgen
