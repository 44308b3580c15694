// SDL_mixer backend. Chunks are decoded once per clip name and kept; voices map to mixer channels.
#include "engine/platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Plays sounds and one music stream through SDL_mixer. Play decodes a clip or finds it in the
// cache, picks a channel that no voice holds, and records the voice under a new id that the other
// calls look up. Update must run regularly: it forgets finished voices and moves the fade of
// resumed music along. When the audio device cannot be opened, open_ stays false and playing does
// nothing, while volumes are still stored.
constexpr int kInitialPool = 16;
// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64; values outside the range are clamped.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
// Negative times count as 0, and 0.25 seconds gives 250.
int Millis(double seconds) { return static_cast<int>(std::lround(std::max(0.0, seconds) * 1000)); }
}  // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("audio: no audio subsystem ({}); sound is off", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning("audio: cannot open the audio device ({}); sound is off", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Uint16 format = 0;
    // Asks what the mixer is really running with, since ClipLength divides by these values.
    Mix_QuerySpec(&frequency_, &format, &channels_);
    sample_bytes_ = SDL_AUDIO_BITSIZE(format) / 8;
    pool_size_ = Mix_AllocateChannels(kInitialPool);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    // Unregisters first, so that the current backend does not point at a destroyed object.
    if (&AudioBackend::Current() == this) AudioBackend::SetCurrent(nullptr);
    if (!open_) return;
    // Channels are halted before their chunks are freed, and the music is released while the
    // device is still open.
    Mix_HaltChannel(-1);
    StopMusic();
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const AudioClip& clip) {
    if (!open_ || clip.name.empty() || clip.empty()) return nullptr;
    // The key is the name alone: a clip whose name is already cached gets that chunk, whatever its
    // own bytes are.
    if (auto it = chunks_.find(clip.name); it != chunks_.end()) return it->second;
    // The mixer copies the samples out, so the reader is closed here; on a decode failure the mixer does not
    // always close it itself.
    SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes->data(), static_cast<int>(clip.bytes->size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    // A clip that cannot be decoded stays refused (null in the cache) instead of being retried every play.
    if (!chunk) Log::Warning("audio: cannot decode \"{}\" ({})", clip.name, Mix_GetError());
    chunks_[clip.name] = chunk;
    return chunk;
}

int SdlAudio::FreeChannel() {
    for (int ch = 0; ch < pool_size_; ++ch) {
        if (Mix_Playing(ch)) continue;
        // A silent channel may still belong to a voice that Update has not removed yet; reusing it
        // would leave two voices controlling one channel.
        bool owned = std::any_of(voices_.begin(), voices_.end(), [&](auto& kv) { return kv.second.channel == ch; });
        if (!owned) return ch;
    }
    // Every source is busy: grow the pool rather than cut a sound short.
    int first_new = pool_size_;
    // With 16 busy channels the pool grows to 32 and channel 16 is returned; if the mixer grants
    // no more, the result is -1.
    pool_size_ = Mix_AllocateChannels(pool_size_ * 2);
    return first_new < pool_size_ ? first_new : -1;
}

// The voice's own volume is scaled by the sound channel's: 0.5 * 0.5 gives 0.25, or 32 for the
// mixer.
void SdlAudio::ApplyVolume(const Voice& v) const { Mix_Volume(v.channel, MixVolume(v.volume * sound_volume_)); }

void SdlAudio::ApplyMusicVolume(float fade) const { Mix_VolumeMusic(MixVolume(music_volume_ * fade)); }

VoiceId SdlAudio::Play(const AudioClip& clip, const PlayOptions& options) {
    if (options.loops == 0) return 0;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return 0;
    // Finished voices give their channels back before a new one is picked.
    Update(0);
    int ch = FreeChannel();
    if (ch < 0) return 0;
    Voice v{ch, clip.name, std::clamp(options.volume, 0.f, 1.f)};
    // Set before the start, because the channel still has the volume of its previous sound, and a
    // fade-in rises to the volume set here.
    ApplyVolume(v);
    // The mixer counts repeats after the first pass: loops of 1 gives 0, 3 gives 2, and a negative
    // value gives -1, which repeats without end.
    int extra = options.loops < 0 ? -1 : options.loops - 1;
    int started = options.fade_in > 0 ? Mix_FadeInChannel(ch, chunk, extra, Millis(options.fade_in))
                                      : Mix_PlayChannel(ch, chunk, extra);
    if (started < 0) {
        Log::Warning("audio: cannot play \"{}\" ({})", clip.name, Mix_GetError());
        return 0;
    }
    VoiceId id = next_++;
    voices_[id] = v;
    return id;
}

void SdlAudio::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Mix_HaltChannel(it->second.channel);
    voices_.erase(it);
}

void SdlAudio::StopByPrefix(std::string_view prefix) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        // An empty prefix matches every voice.
        if (it->second.name.starts_with(prefix)) {
            Mix_HaltChannel(it->second.channel);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

bool SdlAudio::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    // Both tests are needed, as a voice stays in the map after its sound ends until the next
    // Update.
    return it != voices_.end() && Mix_Playing(it->second.channel);
}

void SdlAudio::SetVoiceVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = std::clamp(volume, 0.f, 1.f);
    ApplyVolume(it->second);
}

void SdlAudio::FadeOut(VoiceId voice, double seconds) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (seconds <= 0) {
        Stop(voice);
        return;
    }
    // The voice stays in the map while it fades, and Update removes it once the channel falls
    // silent.
    Mix_FadeOutChannel(it->second.channel, Millis(seconds));
}

double SdlAudio::ClipLength(const AudioClip& clip) {
    Mix_Chunk* chunk = Chunk(clip);
    // Without a decoded chunk, for instance when sound is off, the length is worked out from the
    // clip's bytes.
    if (!chunk) return clip.bytes ? WavLength(*clip.bytes) : 0;
    double frame_bytes = static_cast<double>(channels_) * sample_bytes_;
    // alen counts bytes in the mixer's output format: at 44100 Hz with 2 channels of 2 bytes,
    // 176400 bytes last one second.
    return chunk->alen / frame_bytes / frequency_;
}

void SdlAudio::PlayMusic(const AudioClip& clip, double fade_in) {
    if (!open_ || clip.empty()) return;
    // The old music stops before the new clip is decoded, so a clip that fails to decode leaves
    // silence.
    StopMusic();
    // The stream reads from the reader while it plays; it is closed with the music.
    SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes->data(), static_cast<int>(clip.bytes->size()));
    music_ = rw ? Mix_LoadMUS_RW(rw, 0) : nullptr;
    if (!music_) {
        if (rw) SDL_RWclose(rw);
        Log::Warning("audio: cannot decode music \"{}\" ({})", clip.name, Mix_GetError());
        return;
    }
    music_rw_ = rw;
    // Holds on to the bytes, because the stream reads from that memory for as long as it plays.
    music_bytes_ = clip.bytes;
    music_name_ = clip.name;
    music_paused_ = false;
    // Ends a fade left over from ResumeMusic, which Update would otherwise apply to the new music.
    music_fade_left_ = music_fade_total_ = 0;
    ApplyMusicVolume(1);
    if (fade_in > 0) Mix_FadeInMusic(music_, -1, Millis(fade_in));
    else Mix_PlayMusic(music_, -1);
}

void SdlAudio::PauseMusic() {
    if (!music_) return;
    Mix_PauseMusic();
    music_paused_ = true;
}

void SdlAudio::ResumeMusic(double fade_in) {
    if (!music_ || !music_paused_) return;
    music_paused_ = false;
    // The mixer has no fade for resuming, so the volume starts at 0 here and Update raises it. It
    // is set before the resume so that no loud moment is heard.
    music_fade_left_ = music_fade_total_ = std::max(0.0, fade_in);
    ApplyMusicVolume(music_fade_total_ > 0 ? 0.f : 1.f);
    Mix_ResumeMusic();
}

void SdlAudio::StopMusic() {
    if (!music_) return;
    // The order matters: the music reads through the reader, and the reader reads from the bytes,
    // so each is released before what it depends on.
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    if (music_rw_) SDL_RWclose(music_rw_);
    music_rw_ = nullptr;
    music_ = nullptr;
    music_bytes_.reset();
    music_name_.clear();
    music_paused_ = false;
}

void SdlAudio::SetChannelVolume(AudioChannel channel, float volume) {
    volume = std::clamp(volume, 0.f, 1.f);
    if (channel == AudioChannel::Sound) {
        sound_volume_ = volume;
        // Voices already playing change at once; with sound off the value is just stored for
        // ChannelVolume.
        if (open_)
            for (auto& [id, v] : voices_) ApplyVolume(v);
    } else {
        music_volume_ = volume;
        if (open_) ApplyMusicVolume(1);
    }
}

float SdlAudio::ChannelVolume(AudioChannel channel) const {
    return channel == AudioChannel::Sound ? sound_volume_ : music_volume_;
}

void SdlAudio::Update(double real_dt) {
    if (!open_) return;
    // Frees the channels of finished voices. Play relies on this through Update(0), which leaves a
    // running fade where it is.
    std::erase_if(voices_, [](const auto& kv) { return !Mix_Playing(kv.second.channel); });
    if (music_fade_total_ > 0) {
        music_fade_left_ = std::max(0.0, music_fade_left_ - real_dt);
        // For a fade of 2 seconds with 1.5 left, the factor is 1 - 1.5 / 2 = 0.25.
        ApplyMusicVolume(static_cast<float>(1 - music_fade_left_ / music_fade_total_));
        // A total of 0 marks the fade as over, so later updates leave the volume alone and never
        // divide by zero.
        if (music_fade_left_ <= 0) music_fade_total_ = 0;
    }
}

}  // namespace engine
