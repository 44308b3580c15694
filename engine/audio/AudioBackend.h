// The engine's sound seam: a sound channel of pooled one-shot and looping voices, and one music channel.
// SdlAudio implements it for real; the recording backend keeps what was asked, for headless runs and tests.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An audio asset: its name (as the asset packages know it) and its encoded bytes (WAV or OGG).
struct AudioClip {
    std::string name;
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    bool empty() const { return !bytes || bytes->empty(); }
};

enum class AudioChannel { Sound, Music };

using VoiceId = uint64_t;  // 0 is "no voice"

struct PlayOptions {
    int loops = 1;       // plays in a row; negative loops for ever
    float volume = 1;    // 0..1 (larger values are clamped)
    double fade_in = 0;  // seconds from silence up to volume
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts a clip on the sound channel. Returns 0 when the clip cannot be decoded or no voice is free.
    virtual VoiceId Play(const AudioClip& clip, const PlayOptions& options) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // Stops every voice whose clip name starts with prefix (an empty prefix stops them all).
    virtual void StopByPrefix(std::string_view prefix) = 0;
    virtual void StopAll() { StopByPrefix(""); }
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
    // Fades a voice to silence over seconds, then stops it.
    virtual void FadeOut(VoiceId voice, double seconds) = 0;
    // Length of one play of the clip, seconds; 0 when it cannot be decoded.
    virtual double ClipLength(const AudioClip& clip) = 0;

    // The looping music channel: one clip at a time.
    virtual void PlayMusic(const AudioClip& clip, double fade_in) = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic(double fade_in) = 0;
    virtual void StopMusic() = 0;
    // Name of the clip on the music channel, empty when none.
    virtual std::string CurrentMusic() const = 0;
    virtual bool MusicPaused() const = 0;

    // Channel volume multiplies every voice of the channel; 0 mutes it at once, playing voices included.
    virtual void SetChannelVolume(AudioChannel channel, float volume) = 0;
    virtual float ChannelVolume(AudioChannel channel) const = 0;

    // Advances fades and retires finished voices; the platform calls it once a frame with real time.
    virtual void Update(double real_dt) = 0;

    // The backend the game talks to. Defaults to a recording backend so that headless code always has one.
    static AudioBackend& Current();
    // Installs a backend (not owned); null restores the default recording backend.
    static void SetCurrent(AudioBackend* backend);
};

// Length of a PCM WAV file from its header, seconds; 0 when the bytes are not a readable WAV.
double WavLength(const std::vector<uint8_t>& bytes);

}  // namespace engine
