// The sound backend: the game's own mixer (AudioMixer) playing through SDL's audio device. Clips decode once
// per name and are kept; music streams from its encoded bytes.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/platform/sdl/AudioMixer.h"

namespace engine {

class SdlAudio : public AudioBackend {
public:
    static constexpr int kRate = 44100;
    // Opens the default audio device. Without one (no sound card, a server without audio) every call is a
    // silent no-op and IsOpen() is false.
    SdlAudio();
    // The device is opened later, by OpenDevice; until then sounds wait in the mixer (start-up opens it once the
    // first screen is up: connecting to a sound server takes a while and nothing sounds before).
    struct Later {};
    explicit SdlAudio(Later) : active_(true) {}
    // No device: the mixer is only driven by Render, for tests.
    struct Offscreen {};
    explicit SdlAudio(Offscreen) : active_(true) {}
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;

    // False, and from then on every call a silent no-op, when there is no device.
    bool OpenDevice();
    bool IsOpen() const { return active_; }
    bool DeviceOpen() const { return device_ != 0; }
    // What the device's callback does: mixes the next frames (interleaved 16-bit stereo at kRate).
    void Render(int16_t* out, int frames) { mixer_.Render(out, frames); }

    VoiceId Play(const AudioClip& clip, const PlayOptions& options) override;
    void Stop(VoiceId voice) override { mixer_.Stop(voice); }
    void StopByPrefix(std::string_view prefix) override { mixer_.StopByPrefix(prefix); }
    bool IsPlaying(VoiceId voice) const override { return mixer_.IsPlaying(voice); }
    void SetVoiceVolume(VoiceId voice, float volume) override { mixer_.SetVoiceVolume(voice, volume); }
    void FadeOut(VoiceId voice, double seconds) override { mixer_.FadeOut(voice, seconds); }
    double ClipLength(const AudioClip& clip) override;

    void PlayMusic(const AudioClip& clip, double fade_in) override;
    void PauseMusic() override;
    void ResumeMusic(double fade_in) override;
    void StopMusic() override;
    std::string CurrentMusic() const override { return music_name_; }
    bool MusicPaused() const override { return music_paused_; }

    void SetChannelVolume(AudioChannel channel, float volume) override;
    float ChannelVolume(AudioChannel channel) const override;
    // The mixer fades and retires voices itself, to the sample.
    void Update(double) override {}

    // Voices in the mixer's table; grows when every one is busy.
    int PoolSize() const { return mixer_.PoolSize(); }

private:
    const Pcm* Decoded(const AudioClip& clip);

    AudioMixer mixer_{kRate};
    uint32_t device_ = 0;
    bool active_ = false;  // takes sounds: a device is open, is still to be opened, or none is wanted
    // Voices point into these, so they stay for the backend's life; a clip that cannot be decoded is kept as
    // null so it is refused at once the next time.
    std::unordered_map<std::string, std::shared_ptr<const Pcm>> clips_;
    float sound_volume_ = 1, music_volume_ = 1;
    std::string music_name_;
    bool music_paused_ = false;
};

}  // namespace engine
