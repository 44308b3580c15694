// The headless sound backend: plays nothing, keeps a log of every request and tracks voices by clip length.
#pragma once
#include <map>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudio : public AudioBackend {
public:
    // One request as the game made it, in order.
    struct Entry {
        enum class Kind { Play, Stop, StopByPrefix, FadeOut, PlayMusic, PauseMusic, ResumeMusic, StopMusic, Volume };
        Kind kind;
        std::string name;  // clip name, or the prefix for StopByPrefix
        PlayOptions options{};
        VoiceId voice = 0;
    };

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
    std::string CurrentMusic() const override { return music_; }
    bool MusicPaused() const override { return music_paused_; }

    void SetChannelVolume(AudioChannel channel, float volume) override;
    float ChannelVolume(AudioChannel channel) const override;
    void Update(double real_dt) override;

    // What tests read.
    const std::vector<Entry>& log() const { return log_; }
    // Names of the clips started with Play, in order.
    std::vector<std::string> Played() const;
    // Names of the clips sounding now.
    std::vector<std::string> Playing() const;
    // Volume a voice is heard at now (its own volume times the channel's); 0 for a finished voice.
    float AudibleVolume(VoiceId voice) const;
    void Clear();

private:
    struct Voice {
        std::string name;
        float volume = 1;
        double remaining = 0;  // seconds until it ends; infinite for an endless loop
        double fade_left = 0, fade_total = 0;
    };
    std::vector<Entry> log_;
    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    std::string music_;
    bool music_paused_ = false;
    float sound_volume_ = 1, music_volume_ = 1;
};

}  // namespace engine
