// The recording backend, and the process-wide choice of backend.
#include "engine/audio/RecordingAudio.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace engine {

namespace {
// Null selects the fallback in Current(). The pointer does not own its target, so replace it
// before destroying an installed backend.
AudioBackend* g_current = nullptr;

// Reads n bytes, at most 4, lowest byte first; the caller guarantees that at + n is within b.
// Bytes 44 AC 00 00 (hex) give 44100.
uint32_t ReadLe(const std::vector<uint8_t>& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | b[at + i];
    return v;
}
}  // namespace

AudioBackend& AudioBackend::Current() {
    // One object for the whole run, so its log and voices persist while another backend is
    // installed.
    static RecordingAudio fallback;
    return g_current ? *g_current : fallback;
}

void AudioBackend::SetCurrent(AudioBackend* backend) { g_current = backend; }

// Walks the chunks after the 12-byte header and divides the data size by the byte rate from "fmt
// ": 88200 bytes at 176400 per second last 0.5 s.
double WavLength(const std::vector<uint8_t>& b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return 0;
    uint32_t byte_rate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        uint32_t size = ReadLe(b, at + 4, 4);
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16 && at + 8 + 16 <= b.size()) {
            byte_rate = ReadLe(b, at + 8 + 8, 4);
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // "fmt " must come before "data"; this also prevents a division by zero.
            if (byte_rate == 0) return 0;
            // A truncated file plays only the bytes it has.
            size_t have = std::min<size_t>(size, b.size() - (at + 8));
            return static_cast<double>(have) / byte_rate;
        }
        // Chunks are padded to an even size: a 5-byte body advances 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return 0;
}

// Rejected requests use no id and are not logged. The log keeps the options as given, while the
// voice gets a clamped volume.
VoiceId RecordingAudio::Play(const AudioClip& clip, const PlayOptions& options) {
    if (clip.name.empty() || options.loops == 0) return 0;
    VoiceId id = next_++;
    log_.push_back({Entry::Kind::Play, clip.name, options, id});
    double length = clip.bytes ? WavLength(*clip.bytes) : 0;
    // Clips of unknown length (not WAV) count as one second, so that headless runs still see them end.
    if (length <= 0) length = 1;
    // Infinity stays infinite when Update subtracts from it, so endless loops last until stopped
    // or faded. Two loops of a 1.5 s clip give 3 s.
    double remaining = options.loops < 0 ? std::numeric_limits<double>::infinity() : length * options.loops;
    voices_[id] = Voice{clip.name, std::clamp(options.volume, 0.f, 1.f), remaining, 0, 0};
    return id;
}

void RecordingAudio::Stop(VoiceId voice) {
    // Logged even for a finished voice, with an empty name; the name must be read before the
    // erase.
    log_.push_back({Entry::Kind::Stop, voices_.count(voice) ? voices_[voice].name : "", {}, voice});
    voices_.erase(voice);
}

void RecordingAudio::StopByPrefix(std::string_view prefix) {
    log_.push_back({Entry::Kind::StopByPrefix, std::string(prefix), {}, 0});
    std::erase_if(voices_, [&](const auto& kv) { return kv.second.name.starts_with(prefix); });
}

bool RecordingAudio::IsPlaying(VoiceId voice) const { return voices_.count(voice) != 0; }

void RecordingAudio::SetVoiceVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = std::clamp(volume, 0.f, 1.f);
}

void RecordingAudio::FadeOut(VoiceId voice, double seconds) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    log_.push_back({Entry::Kind::FadeOut, it->second.name, {}, voice});
    if (seconds <= 0) {
        voices_.erase(it);
        return;
    }
    it->second.fade_left = it->second.fade_total = seconds;
    // A fade can shorten a voice but not extend it: with 5 s left a 2 s fade ends it after 2 s,
    // with 1 s left it ends after 1 s, at half volume. Endless loops become finite here.
    it->second.remaining = std::min(it->second.remaining, seconds);
}

double RecordingAudio::ClipLength(const AudioClip& clip) { return clip.bytes ? WavLength(*clip.bytes) : 0; }

// Music is kept apart from voices_, so Update does not age it and Playing() does not list it.
void RecordingAudio::PlayMusic(const AudioClip& clip, double fade_in) {
    log_.push_back({Entry::Kind::PlayMusic, clip.name, {-1, 1, fade_in}, 0});
    music_ = clip.name;
    music_paused_ = false;
}

void RecordingAudio::PauseMusic() {
    log_.push_back({Entry::Kind::PauseMusic, music_, {}, 0});
    // Keeps the rule that paused implies a current clip.
    if (!music_.empty()) music_paused_ = true;
}

void RecordingAudio::ResumeMusic(double fade_in) {
    log_.push_back({Entry::Kind::ResumeMusic, music_, {-1, 1, fade_in}, 0});
    music_paused_ = false;
}

void RecordingAudio::StopMusic() {
    log_.push_back({Entry::Kind::StopMusic, music_, {}, 0});
    music_.clear();
    music_paused_ = false;
}

void RecordingAudio::SetChannelVolume(AudioChannel channel, float volume) {
    volume = std::clamp(volume, 0.f, 1.f);
    // The log entry carries the clamped level in its volume option.
    log_.push_back({Entry::Kind::Volume, channel == AudioChannel::Sound ? "sound" : "music", {1, volume, 0}, 0});
    (channel == AudioChannel::Sound ? sound_volume_ : music_volume_) = volume;
}

float RecordingAudio::ChannelVolume(AudioChannel channel) const {
    return channel == AudioChannel::Sound ? sound_volume_ : music_volume_;
}

void RecordingAudio::Update(double real_dt) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        v.remaining -= real_dt;
        if (v.fade_total > 0) v.fade_left = std::max(0.0, v.fade_left - real_dt);
        // erase returns the next element, which keeps the iterator valid while voices are removed.
        it = v.remaining <= 0 ? voices_.erase(it) : std::next(it);
    }
}

// Built from the log, so it includes clips that have ended, up to the last Clear().
std::vector<std::string> RecordingAudio::Played() const {
    std::vector<std::string> out;
    for (auto& e : log_)
        if (e.kind == Entry::Kind::Play) out.push_back(e.name);
    return out;
}

std::vector<std::string> RecordingAudio::Playing() const {
    std::vector<std::string> out;
    for (auto& [id, v] : voices_) out.push_back(v.name);
    return out;
}

float RecordingAudio::AudibleVolume(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return 0;
    // A zero fade_total means no fade-out. Volume 0.8 on a channel at 0.5, with 1 s of a 2 s fade
    // left, gives 0.2.
    float fade = it->second.fade_total > 0 ? static_cast<float>(it->second.fade_left / it->second.fade_total) : 1.f;
    return it->second.volume * sound_volume_ * fade;
}

// Channel volumes and next_ are kept, so an id from before the call cannot match a later voice.
void RecordingAudio::Clear() {
    log_.clear();
    voices_.clear();
    music_.clear();
    music_paused_ = false;
}

}  // namespace engine
