// Sound and music channels over the engine's audio backend: pooled effect sources with a persistent mute
// switch, one start per sound per frame, loops, and the looping background source.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "framework/DelayBehaviour.h"

namespace Corvinel::Helpers {

// One pooled effect source: the voice it drives and the clip it was last given.
struct AudioSource {
    engine::VoiceId voice = 0;
    std::string clip;
    bool loop = false;
    bool IsPlaying() const;
};

class AudioHelper : public DelayBehaviour {
public:
    static constexpr float defaultVolume = 1.1f;
    static constexpr float _fade_duration = 1.0f;  // seconds

    std::string volume_string;  // the mute switch's key in the store
    float volume = defaultVolume;
    std::vector<AudioSource> soundEffects;
    bool has_background = false;
    std::vector<std::string> playing_sounds;  // clips started this frame

    // The channels, created on first use (objects "Sound Manager" and "Music Manager"); none without a world.
    static AudioHelper* GetSound();
    static AudioHelper* GetMusic();

    bool IsMuteVolume() const { return volume <= 0; }
    void SetMuteVolume(bool mute);

    // Plays one effect; none when the name is empty, the clip is missing, or it already started this frame.
    AudioSource* Play(const std::string& file_name, bool is_audio_fade = false, std::function<void()> callback = {},
                      bool previous_audio_fade = false);
    // Loops loop_count times (negative: for ever; 0: nothing), then calls back.
    AudioSource* PlayLoop(const std::string& file_name, int loop_count, std::function<void()> callback = {});
    // Loops for the fewest whole plays that cover loop_time seconds.
    AudioSource* PlayLoop(const std::string& file_name, float loop_time, std::function<void()> callback = {});
    // Stops every source whose clip name starts with one of the names (folder and extension ignored).
    void StopSound(const std::vector<std::string>& file_names);
    void StopSounds();

    void PlayBackground(const std::string& file_name);
    void PlayBackground(const std::string& file_name, float delay);
    void PauseBackground();
    void ResumeBackground();
    void StopBackground();

    std::string TypeName() const override { return "AudioHelper"; }

private:
    static AudioHelper* Channel(engine::Handle<AudioHelper>& slot, const char* object, const char* key,
                                engine::AudioChannel channel);
    std::shared_ptr<engine::AudioClip> Clip(const std::string& file_name) const;
    AudioSource& FreeSource();
    void ForgetOtherFrames();
    static engine::Routine AfterRunning(double seconds, bool realtime, std::function<void()> action);

    engine::AudioChannel channel_ = engine::AudioChannel::Sound;
    uint64_t playing_frame_ = 0;
    std::string background_;
    static inline engine::Handle<AudioHelper> soundManager, musicManager;
};

// The game's sound keys: "sounds.csv" maps each key to its audio asset.
class MyAudioHelper {
public:
    static void PlaySound(const std::string& key);
    static void StopSound(const std::string& key);
    static void StopSounds();
    // Key -> asset name, read once on the first request.
    static const std::map<std::string, std::string>& play_sounds();
    static void Reset();  // reads the table again on the next request (tests, a new config package)
};

}  // namespace Corvinel::Helpers
