/*
 * Feeds the game's sounds and music into the mixer, and lets SDL's audio callback pull the mixed
 * frames out. A sound passes through Decoded, which finds or makes its samples, and then becomes a
 * mixer voice; music is opened as a stream that the mixer takes over. The active_ flag gates both
 * paths, and music_name_ decides whether pause, resume and stop have anything to act on.
 */
#include "engine/platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/sdl/AudioDecode.h"

namespace engine {

SdlAudio::SdlAudio() { OpenDevice(); }

bool SdlAudio::OpenDevice() {
    if (device_) return true;
    // Cleared first, so either failure below leaves the backend refusing sounds even if it was
    // accepting them before the device opened.
    active_ = false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("audio: no audio subsystem ({}); sound is off", SDL_GetError());
        mixer_.StopByPrefix("");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.userdata = this;
    want.callback = [](void* user, Uint8* stream, int bytes) {
        // A stereo frame of 16-bit samples takes 4 bytes, so a 4096-byte request mixes 1024
        // frames.
        static_cast<SdlAudio*>(user)->Render(reinterpret_cast<int16_t*>(stream), bytes / 4);
    };
    // SDL converts to whatever the device really takes.
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Log::Warning("audio: cannot open the audio device ({}); sound is off", SDL_GetError());
        // Balances the init above; the destructor quits the subsystem only when a device is open.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mixer_.StopByPrefix("");
        return false;
    }
    // SDL opens a device paused, so the callback starts running only here.
    SDL_PauseAudioDevice(device_, 0);
    active_ = true;
    return true;
}

SdlAudio::~SdlAudio() {
    // Another backend may have been made current since, and must stay so.
    if (&AudioBackend::Current() == this) AudioBackend::SetCurrent(nullptr);
    if (device_) {
        SDL_CloseAudioDevice(device_);  // waits for the callback, so the mixer is no longer read
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

const Pcm* SdlAudio::Decoded(const AudioClip& clip) {
    if (!active_ || clip.name.empty() || clip.empty()) return nullptr;
    if (auto it = clips_.find(clip.name); it != clips_.end()) return it->second.get();
    std::string error;
    auto pcm = DecodeClip(*clip.bytes, kRate, error);
    if (!pcm) Log::Warning("audio: cannot decode \"{}\" ({})", clip.name, error);
    // A failed decode is stored too, so its warning is logged once per name.
    return (clips_[clip.name] = std::move(pcm)).get();
}

VoiceId SdlAudio::Play(const AudioClip& clip, const PlayOptions& options) {
    if (options.loops == 0) return 0;
    const Pcm* pcm = Decoded(clip);
    return pcm ? mixer_.Play(*pcm, clip.name, options) : 0;
}

double SdlAudio::ClipLength(const AudioClip& clip) {
    const Pcm* pcm = Decoded(clip);
    // Without decoded samples, as when no device opened, the length comes from the encoded bytes.
    if (!pcm) return clip.bytes ? WavLength(*clip.bytes) : 0;
    return static_cast<double>(pcm->frames()) / kRate;
}

void SdlAudio::PlayMusic(const AudioClip& clip, double fade_in) {
    if (!active_ || clip.empty()) return;
    // The old music ends before the new is opened, so a failed decode leaves none playing.
    StopMusic();
    std::string error;
    auto stream = OpenMusic(clip.bytes, kRate, error);
    if (!stream) {
        Log::Warning("audio: cannot decode music \"{}\" ({})", clip.name, error);
        return;
    }
    mixer_.PlayMusic(std::move(stream), fade_in);
    music_name_ = clip.name;
    music_paused_ = false;
}

void SdlAudio::PauseMusic() {
    if (music_name_.empty()) return;
    mixer_.PauseMusic();
    music_paused_ = true;
}

void SdlAudio::ResumeMusic(double fade_in) {
    if (music_name_.empty() || !music_paused_) return;
    mixer_.ResumeMusic(std::max(0.0, fade_in));
    music_paused_ = false;
}

void SdlAudio::StopMusic() {
    if (music_name_.empty()) return;
    mixer_.StopMusic();
    music_name_.clear();
    music_paused_ = false;
}

void SdlAudio::SetChannelVolume(AudioChannel channel, float volume) {
    // ChannelVolume reports this clamped value: setting 1.5 reads back as 1.
    volume = std::clamp(volume, 0.f, 1.f);
    (channel == AudioChannel::Sound ? sound_volume_ : music_volume_) = volume;
    mixer_.SetChannelVolume(channel, volume);
}

float SdlAudio::ChannelVolume(AudioChannel channel) const {
    return channel == AudioChannel::Sound ? sound_volume_ : music_volume_;
}

}  // namespace engine
