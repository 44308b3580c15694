// The game's own sound mixer: voices of decoded clips and one looping music stream, summed into 16-bit stereo.
// Render runs on the audio device's thread; every other call on the main thread. They share one short lock, and
// Render neither allocates nor frees: the voice table only grows on the main thread.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A decoded clip: interleaved 16-bit stereo at the mixer's rate.
struct Pcm {
    std::vector<int16_t> samples;
    size_t frames() const { return samples.size() / 2; }
};

// Music decoded as it plays. Read fills up to `frames` stereo frames (at most AudioMixer::kBlock) and returns how
// many it wrote, 0 at the end; Rewind goes back to the start for the next loop.
class MusicStream {
public:
    virtual ~MusicStream() = default;
    virtual int Read(int16_t* stereo, int frames) = 0;
    virtual bool Rewind() = 0;
};

class AudioMixer {
public:
    static constexpr int kBlock = 512;  // frames mixed in one pass
    explicit AudioMixer(int rate, int pool = 16);

    int rate() const { return rate_; }
    // Mixes the next `frames` frames into `out` (interleaved stereo), overwriting it.
    void Render(int16_t* out, int frames);

    // The clip must outlive the voice (the caller keeps decoded clips for the mixer's life).
    VoiceId Play(const Pcm& pcm, std::string name, const PlayOptions& options);
    void Stop(VoiceId voice);
    void StopByPrefix(std::string_view prefix);
    bool IsPlaying(VoiceId voice) const;
    void SetVoiceVolume(VoiceId voice, float volume);
    void FadeOut(VoiceId voice, double seconds);

    // Replaces the music; the stream is read only on the device's thread from then on.
    void PlayMusic(std::unique_ptr<MusicStream> stream, double fade_in);
    void PauseMusic();
    void ResumeMusic(double fade_in);
    // Returns the stream so that it is destroyed outside the lock.
    std::unique_ptr<MusicStream> StopMusic();

    void SetChannelVolume(AudioChannel channel, float volume);
    int PoolSize() const;

private:
    struct Fade {
        float gain = 1, step = 0;  // step per frame
        bool out = false;          // fading to silence: the sound ends when it gets there
        void Start(double seconds, int rate, bool up);
        float Next();
        bool Finished() const { return out && gain <= 0; }
    };
    struct Voice {
        VoiceId id = 0;  // 0: the slot is free
        const Pcm* pcm = nullptr;
        std::string name;
        size_t pos = 0;
        int loops_left = 0;  // plays after this one; negative for ever
        float volume = 1;
        Fade fade;
    };
    Voice* Find(VoiceId voice);
    void MixVoice(Voice& v, float* acc, int frames);
    void MixMusic(float* acc, int frames);

    const int rate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId next_ = 1;
    float sound_volume_ = 1, music_volume_ = 1;
    std::unique_ptr<MusicStream> music_;
    bool music_paused_ = false;
    Fade music_fade_;
    int16_t music_block_[kBlock * 2] = {};
    float acc_[kBlock * 2] = {};
};

}  // namespace engine
