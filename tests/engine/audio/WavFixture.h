// A short tone as 16-bit PCM WAV bytes, made in memory for the sound tests.
#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace fixture {

// A 440 Hz tone, or a constant level when `level` is set (for checking the mixer's arithmetic).
inline std::vector<uint8_t> MakeWav(double seconds, int rate = 44100, int channels = 1, int16_t level = 0) {
    auto frames = static_cast<uint32_t>(seconds * rate);
    uint32_t data = frames * channels * 2;
    std::vector<uint8_t> b;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) { b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8)); };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
    };
    tag("RIFF"), u32(36 + data), tag("WAVE");
    tag("fmt "), u32(16), u16(1), u16(uint16_t(channels)), u32(uint32_t(rate)), u32(uint32_t(rate * channels * 2));
    u16(uint16_t(channels * 2)), u16(16);
    tag("data"), u32(data);
    for (uint32_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            u16(uint16_t(level ? level : int16_t(8000 * std::sin(i * 2 * 3.14159265 * 440 / rate))));
    return b;
}

inline engine::AudioClip Clip(const std::string& name, double seconds) {
    return {name, std::make_shared<const std::vector<uint8_t>>(MakeWav(seconds))};
}

inline engine::AudioClip LevelClip(const std::string& name, double seconds, int16_t level) {
    return {name, std::make_shared<const std::vector<uint8_t>>(MakeWav(seconds, 44100, 1, level))};
}

}  // namespace fixture
