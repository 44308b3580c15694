/*
 * Mixes a table of sound voices and one music stream into 16-bit stereo. Render sums them as
 * floats block by block, while the other calls start, stop, fade and set volumes. One mutex guards
 * all of that state, so a change lands between two Render calls and not inside one. A voice with
 * id 0 is a free slot, whether it was stopped, ran out or faded away.
 */
#include "engine/platform/sdl/AudioMixer.h"

#include <algorithm>

namespace engine {

// The fade starts from the present gain, so a fade-out during a fade-in does not jump. From 0 to 1
// over 2 seconds at 48000 Hz, the step is 1/96000 per frame.
void AudioMixer::Fade::Start(double seconds, int rate, bool up) {
    out = !up;
    float target = up ? 1.f : 0.f;
    if (seconds <= 0) {
        gain = target, step = 0;
        return;
    }
    step = static_cast<float>((target - gain) / (seconds * rate));
}

// Returns the gain before stepping, so a fade-in begins with a silent frame. Reaching an end pins
// the gain and zeroes the step, which removes rounding drift.
float AudioMixer::Fade::Next() {
    float g = gain;
    if (step != 0) {
        gain += step;
        if (step > 0 && gain >= 1) gain = 1, step = 0;
        if (step < 0 && gain <= 0) gain = 0, step = 0;
    }
    return g;
}

// At least one voice is needed because Play grows the table by doubling, and doubling zero would
// give no slot.
AudioMixer::AudioMixer(int rate, int pool) : rate_(rate), voices_(static_cast<size_t>(std::max(1, pool))) {}

void AudioMixer::Render(int16_t* out, int frames) {
    std::lock_guard lock(mutex_);
    while (frames > 0) {
        // Long requests are split because acc_ is filled one block at a time.
        int n = std::min(frames, kBlock);
        std::fill_n(acc_, n * 2, 0.f);
        for (Voice& v : voices_)
            if (v.id) MixVoice(v, acc_, n);
        if (music_ && !music_paused_) MixMusic(acc_, n);
        // Clipping waits until everything is summed: two samples of 30000 make 60000 and come out
        // as 32767.
        for (int i = 0; i < n * 2; ++i) out[i] = static_cast<int16_t>(std::clamp(acc_[i], -32768.f, 32767.f));
        out += n * 2;
        frames -= n;
    }
}

// Needs the lock held. The end is noticed on the next frame, so a voice whose last frame closes a
// block keeps its id until the following one.
void AudioMixer::MixVoice(Voice& v, float* acc, int frames) {
    const int16_t* s = v.pcm->samples.data();
    const size_t length = v.pcm->frames();
    const float level = v.volume * sound_volume_;
    for (int i = 0; i < frames; ++i) {
        if (v.pos >= length) {
            if (v.loops_left == 0 || length == 0) {
                v.id = 0;
                return;
            }
            // A negative count is left alone and so loops without end.
            if (v.loops_left > 0) --v.loops_left;
            v.pos = 0;
        }
        float g = level * v.fade.Next();
        acc[2 * i] += g * s[2 * v.pos];
        acc[2 * i + 1] += g * s[2 * v.pos + 1];
        ++v.pos;
        if (v.fade.Finished()) {
            v.id = 0;
            return;
        }
    }
}

void AudioMixer::MixMusic(float* acc, int frames) {
    int done = 0;
    bool rewound = false;
    while (done < frames) {
        // A stream may give fewer frames than asked, so the loop goes on until the block is full.
        int got = music_->Read(music_block_, frames - done);
        if (got <= 0) {
            // Loops for ever; a stream that gives nothing even from its start is played as silence.
            if (rewound || !music_->Rewind()) return;
            rewound = true;
            continue;
        }
        // Real frames allow another rewind, so a tune shorter than one block can repeat within it.
        rewound = false;
        for (int i = 0; i < got; ++i) {
            float g = music_volume_ * music_fade_.Next();
            acc[2 * (done + i)] += g * music_block_[2 * i];
            acc[2 * (done + i) + 1] += g * music_block_[2 * i + 1];
        }
        done += got;
    }
}

// Needs the lock held. Id 0 is refused because it would match a free slot.
AudioMixer::Voice* AudioMixer::Find(VoiceId voice) {
    if (voice == 0) return nullptr;
    for (Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

VoiceId AudioMixer::Play(const Pcm& pcm, std::string name, const PlayOptions& options) {
    // 0 stands for no voice, and Find rejects it, so the result can be passed to the other calls.
    if (options.loops == 0 || pcm.frames() == 0) return 0;
    std::lock_guard lock(mutex_);
    auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id == 0; });
    if (free == voices_.end()) {
        // Every voice is busy: grow the table rather than cut a sound short.
        size_t used = voices_.size();
        // With 8 busy voices the table becomes 16 and the new sound takes index 8. Growing may
        // move the voices, so no Voice pointer may be kept past the lock.
        voices_.resize(used * 2);
        free = voices_.begin() + static_cast<std::ptrdiff_t>(used);
    }
    Voice& v = *free;
    // Only the address is kept, so the caller must keep the clip alive while the voice plays.
    v.pcm = &pcm;
    v.name = std::move(name);
    v.pos = 0;
    // Counts the repeats after the first pass: 3 loops store 2, and 1 stores 0.
    v.loops_left = options.loops < 0 ? -1 : options.loops - 1;
    v.volume = std::clamp(options.volume, 0.f, 1.f);
    // The slot may still hold the fade of the sound that used it before.
    v.fade = {};
    if (options.fade_in > 0) {
        v.fade.gain = 0;
        v.fade.Start(options.fade_in, rate_, true);
    }
    // A new number for each sound keeps an old id from reaching the slot's next user.
    v.id = next_++;
    return v.id;
}

void AudioMixer::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->id = 0;
}

// An empty prefix matches every name and so stops all voices.
void AudioMixer::StopByPrefix(std::string_view prefix) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id && v.name.starts_with(prefix)) v.id = 0;
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return const_cast<AudioMixer*>(this)->Find(voice) != nullptr;
}

void AudioMixer::SetVoiceVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->volume = std::clamp(volume, 0.f, 1.f);
}

void AudioMixer::FadeOut(VoiceId voice, double seconds) {
    std::lock_guard lock(mutex_);
    Voice* v = Find(voice);
    if (!v) return;
    // Otherwise the voice keeps its id, and IsPlaying stays true, until the mixing has carried the
    // fade through.
    if (seconds <= 0) v->id = 0;
    else v->fade.Start(seconds, rate_, false);
}

void AudioMixer::PlayMusic(std::unique_ptr<MusicStream> stream, double fade_in) {
    // Declared outside the locked block, so the old stream is destroyed after the lock is released
    // and does not hold up Render.
    std::unique_ptr<MusicStream> old;
    {
        std::lock_guard lock(mutex_);
        old = std::move(music_);
        music_ = std::move(stream);
        music_paused_ = false;
        music_fade_ = {};
        if (fade_in > 0) {
            music_fade_.gain = 0;
            music_fade_.Start(fade_in, rate_, true);
        }
    }
}

// The stream keeps its position, since Render just skips it; sound voices play on.
void AudioMixer::PauseMusic() {
    std::lock_guard lock(mutex_);
    music_paused_ = true;
}

void AudioMixer::ResumeMusic(double fade_in) {
    std::lock_guard lock(mutex_);
    music_paused_ = false;
    // Drops any unfinished fade, so music resumes at the default gain or rises from silence.
    music_fade_ = {};
    if (fade_in > 0) {
        music_fade_.gain = 0;
        music_fade_.Start(fade_in, rate_, true);
    }
}

// Hands the stream to the caller, so destroying it happens outside the lock. The result is null
// when no music was set.
std::unique_ptr<MusicStream> AudioMixer::StopMusic() {
    std::lock_guard lock(mutex_);
    music_paused_ = false;
    return std::move(music_);
}

void AudioMixer::SetChannelVolume(AudioChannel channel, float volume) {
    std::lock_guard lock(mutex_);
    (channel == AudioChannel::Sound ? sound_volume_ : music_volume_) = std::clamp(volume, 0.f, 1.f);
}

// The table grows and is not shrunk, so this shows the largest size it has needed.
int AudioMixer::PoolSize() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

}  // namespace engine
