// Effect pool, per-frame de-duplication, mute switches in the store, loops and background music.
#include "framework/AudioHelper.h"

#include <cmath>
#include <optional>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/LoaderHelper.h"
#include "framework/StringExtension.h"

namespace Corvinel::Helpers {

using engine::AudioBackend;

namespace {
// Clip names are file names without folder or extension, as the engine names them.
std::string ClipName(const std::string& path) {
    // Only the last dot of the last path part cuts: "audio/v1.2/win.big.mp3" gives "win.big", and
    // a name with neither slash nor dot comes back whole.
    auto slash = path.find_last_of('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = base.find_last_of('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}
// Unset means not read yet; an empty map means it was read and gave nothing, which is kept until
// Reset.
std::optional<std::map<std::string, std::string>> g_table;
}  // namespace

bool AudioSource::IsPlaying() const { return voice != 0 && AudioBackend::Current().IsPlaying(voice); }

// Returns the helper the slot still holds, otherwise builds one on a new node and takes its mute
// state from the store. Callers must check for null, since there may be no world.
AudioHelper* AudioHelper::Channel(engine::Handle<AudioHelper>& slot, const char* object, const char* key,
                                  engine::AudioChannel channel) {
    if (slot) return slot.get();
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    auto* h = world->CreateNode(object)->AddComponent<AudioHelper>();
    h->volume_string = key;
    h->channel_ = channel;
    // A key that was never stored reads as 1, so a fresh install starts audible; only a stored 0
    // mutes.
    h->volume = engine::PlayerPrefs::GetInt(key, 1) == 0 ? 0.f : defaultVolume;
    AudioBackend::Current().SetChannelVolume(channel, h->volume > 0 ? 1.f : 0.f);
    slot = h;
    return h;
}

AudioHelper* AudioHelper::GetSound() {
    return Channel(soundManager, "Sound Manager", "___setting_mute_sound", engine::AudioChannel::Sound);
}
AudioHelper* AudioHelper::GetMusic() {
    return Channel(musicManager, "Music Manager", "______setting_mute_music", engine::AudioChannel::Music);
}

// The store holds the opposite of the flag, 0 for muted and 1 for audible, matching what Channel
// reads back.
void AudioHelper::SetMuteVolume(bool mute) {
    volume = mute ? 0.f : defaultVolume;
    engine::PlayerPrefs::SetInt(volume_string, mute ? 0 : 1);
    engine::PlayerPrefs::Save();
    auto& backend = AudioBackend::Current();
    backend.SetChannelVolume(channel_, mute ? 0.f : 1.f);
    // Voices already playing must follow the switch too. The default volume of 1.1 is capped to 1
    // here as in every start.
    for (auto& s : soundEffects)
        if (s.voice) backend.SetVoiceVolume(s.voice, std::min(volume, 1.f));
}

std::shared_ptr<engine::AudioClip> AudioHelper::Clip(const std::string& file_name) const {
    auto* loader = LoaderHelper::Get();
    return loader ? loader->GetAsset<engine::AudioClip>(file_name) : nullptr;
}

void AudioHelper::ForgetOtherFrames() {
    // The list is cleared lazily, on the first Play of a new frame, so no per-frame update is
    // needed.
    if (playing_frame_ != engine::Time::frameCount()) {
        playing_sounds.clear();
        playing_frame_ = engine::Time::frameCount();
    }
}

AudioSource& AudioHelper::FreeSource() {
    for (auto& s : soundEffects)
        if (!s.loop && !s.IsPlaying()) return s;
    soundEffects.emplace_back();
    return soundEffects.back();
}

engine::Routine AudioHelper::AfterRunning(double seconds, bool realtime, std::function<void()> action) {
    if (realtime) co_await engine::WaitRealtime(seconds);
    else co_await engine::Wait(seconds);
    if (action) action();
}

AudioSource* AudioHelper::Play(const std::string& file_name, bool is_audio_fade, std::function<void()> callback,
                               bool previous_audio_fade) {
    if (file_name.empty()) return nullptr;
    ForgetOtherFrames();
    auto clip = Clip(file_name);
    if (!clip) return nullptr;
    for (auto& n : playing_sounds)
        if (n == file_name) return nullptr;
    playing_sounds.push_back(file_name);
    auto& backend = AudioBackend::Current();
    if (previous_audio_fade)
        for (auto& s : soundEffects)
            if (s.clip == clip->name && s.IsPlaying()) {
                backend.FadeOut(s.voice, 0.2);
                break;
            }
    AudioSource& source = FreeSource();
    engine::PlayOptions options;
    options.volume = std::min(volume, 1.f);
    options.fade_in = is_audio_fade ? _fade_duration : 0;
    source.clip = clip->name;
    source.loop = false;
    source.voice = backend.Play(*clip, options);
    if (callback) StartRoutine(AfterRunning(backend.ClipLength(*clip), false, std::move(callback)));
    return &source;
}

// Starts an endless voice and lets a timer end it after the wanted number of plays. Unlike Play it
// ignores the per-frame list, so two calls in one frame start two loops.
AudioSource* AudioHelper::PlayLoop(const std::string& file_name, int loop_count, std::function<void()> callback) {
    if (loop_count == 0) return nullptr;
    auto clip = Clip(file_name);
    if (!clip) return nullptr;
    auto& backend = AudioBackend::Current();
    AudioSource& source = FreeSource();
    engine::PlayOptions options;
    options.volume = std::min(volume, 1.f);
    options.loops = -1;
    source.clip = clip->name;
    source.loop = true;
    source.voice = backend.Play(*clip, options);
    // Three loops of a 2-second clip stop after 6 seconds. A negative count sets no timer, so the
    // loop runs until it is stopped and its callback is never called.
    if (loop_count > 0) {
        // The voice is captured by value rather than the source, because the pool may move or the
        // source may be driving another voice when the timer ends.
        engine::VoiceId voice = source.voice;
        engine::Handle<AudioHelper> self(this);
        StartRoutine(AfterRunning(backend.ClipLength(*clip) * loop_count, true, [self, voice, callback] {
            AudioBackend::Current().Stop(voice);
            // Clearing the flag lets FreeSource hand the source out again; a source that has since
            // taken another voice does not match and is left alone.
            if (self)
                for (auto& s : self->soundEffects)
                    if (s.voice == voice) s.loop = false;
            if (callback) callback();
        }));
    }
    return &source;
}

// The argument's type picks the overload: 3 means three plays, 3.0f means three seconds.
AudioSource* AudioHelper::PlayLoop(const std::string& file_name, float loop_time, std::function<void()> callback) {
    auto clip = Clip(file_name);
    if (!clip) return nullptr;
    double length = AudioBackend::Current().ClipLength(*clip);
    // Covering 5 seconds with a 2-second clip gives ceil(2.5) = 3 plays. A clip without length
    // gives 0, which avoids the division and plays nothing.
    int count = length > 0 ? static_cast<int>(std::ceil(loop_time / length)) : 0;
    return PlayLoop(file_name, count, std::move(callback));
}

void AudioHelper::StopSound(const std::vector<std::string>& file_names) {
    auto& backend = AudioBackend::Current();
    for (auto& n : file_names) {
        std::string prefix = ClipName(n);
        if (prefix.empty()) continue;  // an empty prefix would stop everything
        for (auto& s : soundEffects)
            if (s.clip.rfind(prefix, 0) == 0 && s.IsPlaying()) {
                backend.Stop(s.voice);
                s.loop = false;
            }
    }
}

void AudioHelper::StopSounds() {
    auto& backend = AudioBackend::Current();
    for (auto& s : soundEffects)
        if (s.IsPlaying()) backend.Stop(s.voice), s.loop = false;
}

void AudioHelper::PlayBackground(const std::string& file_name) {
    auto& backend = AudioBackend::Current();
    auto clip = Clip(file_name);
    if (!clip) return;
    // Asking again for the music already playing must not restart it; if it is paused, it is
    // started anew.
    if (has_background && backend.CurrentMusic() == clip->name && !backend.MusicPaused()) return;
    backend.PlayMusic(*clip, _fade_duration);
    has_background = true;
    background_ = clip->name;
}

void AudioHelper::PlayBackground(const std::string& file_name, float delay) {
    // The handle guards against the helper being gone when the delay ends.
    engine::Handle<AudioHelper> self(this);
    StartRoutine(AfterRunning(delay, false, [self, file_name] {
        if (self) self->PlayBackground(file_name);
    }));
}

// Leaves has_background set, which is what lets ResumeBackground act later.
void AudioHelper::PauseBackground() {
    if (has_background) AudioBackend::Current().PauseMusic();
}
void AudioHelper::ResumeBackground() {
    if (has_background) AudioBackend::Current().ResumeMusic(_fade_duration);
}
void AudioHelper::StopBackground() {
    if (has_background) AudioBackend::Current().StopMusic();
    // With the flag cleared, pause and resume do nothing until PlayBackground starts a clip again.
    has_background = false;
    background_.clear();
}

// The sound table.

const std::map<std::string, std::string>& MyAudioHelper::play_sounds() {
    if (!g_table) {
        g_table.emplace();
        auto* loader = LoaderHelper::Get();
        auto table = loader ? loader->GetAsset<engine::TextAsset>("sounds.csv") : nullptr;
        if (table)
            for (auto& line : Extensions::StringExtension::Lines(table->text())) {
                std::string key = Extensions::StringExtension::ReadSplitString(line, 1, ',');
                std::string asset = Extensions::StringExtension::ReadSplitString(line, 2, ',');
                if (!key.empty() && !asset.empty()) g_table->try_emplace(key, asset);  // the first line of a key wins
            }
    }
    return *g_table;
}

void MyAudioHelper::Reset() { g_table.reset(); }

void MyAudioHelper::PlaySound(const std::string& key) {
    auto& t = play_sounds();
    auto it = t.find(key);
    // An unknown key is silently ignored.
    if (it == t.end()) return;
    // The per-frame check sees the asset name, so two keys sharing one asset start it once in a
    // frame.
    if (auto* channel = AudioHelper::GetSound()) channel->Play(it->second);
}

void MyAudioHelper::StopSound(const std::string& key) {
    auto& t = play_sounds();
    auto it = t.find(key);
    if (it == t.end()) return;
    if (auto* channel = AudioHelper::GetSound()) channel->StopSound({it->second});
}

void MyAudioHelper::StopSounds() {
    if (auto* channel = AudioHelper::GetSound()) channel->StopSounds();
}

}  // namespace Corvinel::Helpers
