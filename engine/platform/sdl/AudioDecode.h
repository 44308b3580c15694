// Audio assets into the mixer's samples: WAV through SDL, Ogg Vorbis through libvorbisfile, both converted to
// 16-bit stereo at the mixer's rate.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/AudioMixer.h"

namespace engine {

// The whole clip, or null with the reason in `error`.
std::shared_ptr<const Pcm> DecodeClip(const std::vector<uint8_t>& bytes, int rate, std::string& error);

// Music: Ogg Vorbis at the mixer's rate is decoded as it plays, from the encoded bytes (kept by the stream);
// anything else is decoded whole first.
std::unique_ptr<MusicStream> OpenMusic(std::shared_ptr<const std::vector<uint8_t>> bytes, int rate, std::string& error);

}  // namespace engine
