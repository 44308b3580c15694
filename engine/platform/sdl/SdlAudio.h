// The SDL_mixer sound backend: pooled mixer channels for effects, the mixer's music stream for music.
#pragma once
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;
struct SDL_RWops;

namespace engine {

class SdlAudio : public AudioBackend {
public:
    // Opens the default audio device. Without one (no sound card, a server without audio) every call is a
    // silent no-op and IsOpen() is false.
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;

    bool IsOpen() const { return open_; }

    VoiceId Play(const AudioClip& clip, const PlayOptions& options) override;
    void Stop(VoiceId voice) override;
    void StopByPrefix(std::string_view prefix) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void FadeOut(VoiceId voice, double seconds) override;
    double ClipLength(const AudioClip& clip) override;

    void PlayMusic(const AudioClip& clip, double fade_in) override;
    void PauseMusic() override;
    void ResumeMusic(double fade_in) override;
    void StopMusic() override;
    std::string CurrentMusic() const override { return music_name_; }
    bool MusicPaused() const override { return music_paused_; }

    void SetChannelVolume(AudioChannel channel, float volume) override;
    float ChannelVolume(AudioChannel channel) const override;
    void Update(double real_dt) override;

    // Mixer channels in the pool; grows when every one is busy.
    int PoolSize() const { return pool_size_; }

private:
    struct Voice {
        int channel = -1;
        std::string name;
        float volume = 1;
    };
    Mix_Chunk* Chunk(const AudioClip& clip);
    int FreeChannel();
    void ApplyVolume(const Voice& v) const;
    void ApplyMusicVolume(float fade) const;

    bool open_ = false;
    int pool_size_ = 0;
    int frequency_ = 44100, channels_ = 2, sample_bytes_ = 2;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    float sound_volume_ = 1, music_volume_ = 1;

    _Mix_Music* music_ = nullptr;
    SDL_RWops* music_rw_ = nullptr;
    std::shared_ptr<const std::vector<uint8_t>> music_bytes_;  // the stream reads from these while it plays
    std::string music_name_;
    bool music_paused_ = false;
    double music_fade_left_ = 0, music_fade_total_ = 0;  // a fade-in after resuming, seconds
};

}  // namespace engine
