/*
 * Turns encoded audio held in memory into 16-bit stereo at the mixer's rate. The first bytes
 * choose the decoder: Ogg data goes to libvorbisfile through callbacks over a byte vector, the
 * rest to SDL's WAV loader, and both whole-clip paths end in ToMixer. OpenMusic first tries to
 * decode an Ogg stream while it plays, and falls back to a fully decoded clip when the format does
 * not suit that.
 */
#include "engine/platform/sdl/AudioDecode.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace engine {

namespace {

bool IsOgg(const std::vector<uint8_t>& b) { return b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0; }

// libvorbisfile reads the encoded bytes through these, from memory.
struct MemorySource {
    // Borrowed, so the vector must outlive every decoder call made through this source.
    const std::vector<uint8_t>* bytes;
    size_t pos = 0;
};

// Follows fread: it returns whole items and gives 0 at the end. With 100 bytes left, a request for
// 8192 items of one byte returns 100. pos never passes the size, so the subtraction cannot wrap.
size_t MemRead(void* out, size_t size, size_t count, void* user) {
    auto* m = static_cast<MemorySource*>(user);
    size_t n = std::min(size * count, m->bytes->size() - m->pos);
    std::memcpy(out, m->bytes->data() + m->pos, n);
    m->pos += n;
    return size ? n / size : 0;
}

// Follows fseek. In 1000 bytes, -10 from the end goes to 990 and 0 from the end to 1000, which is
// allowed; a target outside the data returns -1 and leaves pos as it was.
int MemSeek(void* user, ogg_int64_t offset, int whence) {
    auto* m = static_cast<MemorySource*>(user);
    auto size = static_cast<ogg_int64_t>(m->bytes->size());
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->pos) : size;
    ogg_int64_t to = base + offset;
    if (to < 0 || to > size) return -1;
    m->pos = static_cast<size_t>(to);
    return 0;
}

long MemTell(void* user) { return static_cast<long>(static_cast<MemorySource*>(user)->pos); }

// The null entry is the close callback: the bytes belong to someone else, so ov_clear has nothing
// to close.
constexpr ov_callbacks kMemoryCallbacks{MemRead, MemSeek, nullptr, MemTell};
// Passed to ov_read so that samples come in the machine's own byte order, as AUDIO_S16SYS expects.
constexpr int kBigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;

// Converts interleaved 16-bit samples to the mixer's stereo at its rate.
std::shared_ptr<const Pcm> ToMixer(const uint8_t* data, size_t bytes, SDL_AudioFormat format, int channels, int freq,
                                   int rate, std::string& error) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), freq, AUDIO_S16SYS, 2, rate) < 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate result. With a
    // len_mult of 2, 1000 bytes of input get 2000.
    std::vector<uint8_t> work(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(work.data(), data, bytes);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // len_cvt is set by the conversion; when none was needed the input size still holds.
    size_t out_bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes;
    auto pcm = std::make_shared<Pcm>();
    // A stereo frame is 4 bytes and 2 samples, and a trailing partial frame is dropped: 4002 bytes
    // give 1000 frames, or 2000 samples.
    pcm->samples.resize(out_bytes / 4 * 2);
    std::memcpy(pcm->samples.data(), work.data(), pcm->samples.size() * 2);
    return pcm;
}

std::shared_ptr<const Pcm> DecodeWav(const std::vector<uint8_t>& b, int rate, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(b.data(), static_cast<int>(b.size()));
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    // The 1 makes SDL close rw itself, on failure too.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) {
        error = SDL_GetError();
        return nullptr;
    }
    auto pcm = ToMixer(buf, len, spec.format, spec.channels, spec.freq, rate, error);
    SDL_FreeWAV(buf);
    return pcm;
}

// The decoder keeps a pointer to src, so both stay in this frame until ov_clear.
std::shared_ptr<const Pcm> DecodeVorbis(const std::vector<uint8_t>& b, int rate, std::string& error) {
    MemorySource src{&b};
    OggVorbis_File vf;
    if (ov_open_callbacks(&src, &vf, nullptr, 0, kMemoryCallbacks) != 0) {
        error = "not a readable Ogg Vorbis stream";
        return nullptr;
    }
    vorbis_info* info = ov_info(&vf, -1);
    int channels = info ? info->channels : 0;
    int freq = info ? static_cast<int>(info->rate) : 0;
    std::vector<uint8_t> raw;
    char chunk[8192];
    int section = 0;
    for (;;) {
        // Asks for signed 16-bit samples. The result counts bytes and is often less than the
        // chunk; 0 means the end.
        long n = ov_read(&vf, chunk, sizeof chunk, kBigEndian, 2, 1, &section);
        if (n == OV_HOLE) continue;  // a gap in the data: what follows still plays
        if (n <= 0) {
            if (n < 0) error = "the Ogg Vorbis data is damaged";
            break;
        }
        raw.insert(raw.end(), chunk, chunk + n);
    }
    ov_clear(&vf);
    // Damage rejects the whole clip. The test relies on error being empty on entry, which
    // DecodeClip sees to.
    if (!error.empty()) return nullptr;
    // ToMixer narrows the channel count to one byte, so it is bounded first.
    if (channels < 1 || channels > 8 || freq <= 0) {
        error = "the Ogg Vorbis stream has no usable format";
        return nullptr;
    }
    return ToMixer(raw.data(), raw.size(), AUDIO_S16SYS, channels, freq, rate, error);
}

class PcmStream : public MusicStream {
public:
    explicit PcmStream(std::shared_ptr<const Pcm> pcm) : pcm_(std::move(pcm)) {}
    int Read(int16_t* stereo, int frames) override {
        // pos_ never exceeds the clip's length, so at the end this gives 0 frames.
        size_t n = std::min(static_cast<size_t>(frames), pcm_->frames() - pos_);
        std::memcpy(stereo, pcm_->samples.data() + 2 * pos_, n * 4);
        pos_ += n;
        return static_cast<int>(n);
    }
    bool Rewind() override {
        pos_ = 0;
        return true;
    }

private:
    std::shared_ptr<const Pcm> pcm_;
    size_t pos_ = 0;
};

// Decodes on the device's thread into a buffer made when the stream opens.
class VorbisStream : public MusicStream {
public:
    // bytes_ is declared before src_ and so is set first, which src_ depends on. After Open the
    // decoder points at src_, so the object must not be moved.
    VorbisStream(std::shared_ptr<const std::vector<uint8_t>> bytes) : bytes_(std::move(bytes)), src_{bytes_.get()} {}
    ~VorbisStream() override {
        if (open_) ov_clear(&vf_);
    }
    // False also for a stream that opened but has another rate or more than two channels, as Read
    // does no such conversion. open_ stays true then, so the destructor still clears the decoder.
    bool Open(int rate) {
        open_ = ov_open_callbacks(&src_, &vf_, nullptr, 0, kMemoryCallbacks) == 0;
        if (!open_) return false;
        vorbis_info* info = ov_info(&vf_, -1);
        channels_ = info ? info->channels : 0;
        return info && info->rate == rate && (channels_ == 1 || channels_ == 2);
    }
    int Read(int16_t* stereo, int frames) override {
        int16_t* into = channels_ == 2 ? stereo : mono_;
        // Limited to kBlock frames because mono_ holds no more. In bytes, 256 frames are 512 for
        // mono and 1024 for stereo.
        int want = std::min(frames, AudioMixer::kBlock) * channels_ * 2;
        int got = 0, holes = 0;
        while (got < want) {
            int section = 0;
            long n = ov_read(&vf_, reinterpret_cast<char*>(into) + got, want - got, kBigEndian, 2, 1, &section);
            // Seven gaps are skipped in one call; the eighth ends it with what was decoded so far,
            // which bounds the work done on the device's thread.
            if (n == OV_HOLE && ++holes < 8) continue;
            if (n <= 0) break;
            got += static_cast<int>(n);
        }
        int read = got / (channels_ * 2);
        // Mono is decoded to the side buffer, then each sample is written to both left and right.
        if (channels_ == 1)
            for (int i = 0; i < read; ++i) stereo[2 * i] = stereo[2 * i + 1] = mono_[i];
        return read;
    }
    bool Rewind() override { return ov_raw_seek(&vf_, 0) == 0; }

private:
    std::shared_ptr<const std::vector<uint8_t>> bytes_;
    MemorySource src_;
    OggVorbis_File vf_{};
    bool open_ = false;
    int channels_ = 0;
    int16_t mono_[AudioMixer::kBlock] = {};
};

}  // namespace

std::shared_ptr<const Pcm> DecodeClip(const std::vector<uint8_t>& bytes, int rate, std::string& error) {
    // Clears old text, which DecodeVorbis would take for a failure of its own.
    error.clear();
    auto pcm = IsOgg(bytes) ? DecodeVorbis(bytes, rate, error) : DecodeWav(bytes, rate, error);
    if (pcm && pcm->frames() == 0) {
        error = "no samples";
        return nullptr;
    }
    return pcm;
}

std::unique_ptr<MusicStream> OpenMusic(std::shared_ptr<const std::vector<uint8_t>> bytes, int rate,
                                       std::string& error) {
    if (!bytes) {
        error = "no bytes";
        return nullptr;
    }
    if (IsOgg(*bytes)) {
        auto stream = std::make_unique<VorbisStream>(bytes);
        // The stream shares ownership of the bytes, so the caller may drop its pointer. If Open
        // refuses, the stream is destroyed and the clip is decoded whole below.
        if (stream->Open(rate)) return stream;
    }
    auto pcm = DecodeClip(*bytes, rate, error);
    if (!pcm) return nullptr;
    return std::make_unique<PcmStream>(std::move(pcm));
}

}  // namespace engine
