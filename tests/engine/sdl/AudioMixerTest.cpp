// The mixer's arithmetic, offscreen: the device's callback is rendered into a buffer, so volumes, fades, the
// end of a voice and loops are checked sample by sample.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "OggFixture.h"
#include "audio/WavFixture.h"
#include "engine/platform/sdl/SdlAudio.h"

using namespace engine;

namespace {

// Drives a mixer that has no device: a test starts clips, then pulls the output by hand through
// Left. Rendering moves every voice, fade and loop forward, so the order of the calls is the
// test's timeline and no frame can be read twice. Level clips are compared sample by sample, while
// encoded tones, whose samples swing, are measured with Rms over a window.
constexpr int kRate = SdlAudio::kRate;

// Left-channel samples of the next `frames` frames.
std::vector<int> Left(SdlAudio& audio, int frames) {
    // Two samples per frame: the channels are interleaved, left first.
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    audio.Render(out.data(), frames);
    std::vector<int> left(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        EXPECT_EQ(out[2 * i], out[2 * i + 1]) << "a mono clip plays on both channels alike";
        left[i] = out[2 * i];
    }
    return left;
}

// Covers from up to but not including to; an empty range would divide by zero. A result of exactly
// 0 proves that every sample in the range is silent.
double Rms(const std::vector<int>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(to - from));
}

AudioClip OggClip(const std::string& name, double seconds, int rate = kRate, int channels = 1) {
    return {name, std::make_shared<const std::vector<uint8_t>>(fixture::MakeOgg(seconds, rate, channels))};
}

class AudioMixerTest : public ::testing::Test {
protected:
    // The framework builds a new fixture object for each test, so no voice or volume carries over.
    SdlAudio audio{SdlAudio::Offscreen{}};
};

TEST_F(AudioMixerTest, VolumesMultiplyVoicesAddAndTheSumClips) {
    audio.SetChannelVolume(AudioChannel::Sound, 0.5f);
    // Clip level times voice volume times channel volume: 10000 * 0.5 * 0.5 = 2500.
    audio.Play(fixture::LevelClip("a", 1, 10000), {1, 0.5f, 0});
    EXPECT_EQ(Left(audio, 64)[10], 2500);
    VoiceId b = audio.Play(fixture::LevelClip("b", 1, 10000), {1, 1, 0});
    EXPECT_EQ(Left(audio, 64)[10], 2500 + 5000);
    audio.SetVoiceVolume(b, 0.2f);
    EXPECT_EQ(Left(audio, 64)[10], 2500 + 1000);
    audio.SetChannelVolume(AudioChannel::Sound, 1);
    // At full channel volume the sum is 5000 + 2000 + 3 * 10000 = 37000, past the 16-bit range, so
    // it must stop at 32767 and not wrap round.
    for (int i = 0; i < 3; ++i) audio.Play(fixture::LevelClip("c" + std::to_string(i), 1, 10000), {});
    EXPECT_EQ(Left(audio, 64)[10], 32767);
    audio.SetChannelVolume(AudioChannel::Sound, 0);  // mutes what plays, at once
    EXPECT_EQ(Left(audio, 64)[0], 0);
}

TEST_F(AudioMixerTest, AVoiceEndsAfterItsPlaysAndALoopingOneGoesOn) {
    const int length = kRate / 10;
    struct Case {
        int loops;
        int heard;  // frames with sound; -1 for all of them
    } cases[] = {{1, length}, {3, 3 * length}, {-1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        // A mixer of its own for each case, or voices left from an earlier case could add to this
        // one.
        SdlAudio a{SdlAudio::Offscreen{}};
        VoiceId v = a.Play(fixture::LevelClip("tick", 0.1, 4000), {c.loops, 1, 0});
        std::vector<int> s = Left(a, 5 * length);
        int heard = c.heard < 0 ? 5 * length : c.heard;
        // The last sounding frame and the first silent one are both checked, which pins the end to
        // the exact frame. The endless voice fills the buffer, so it has no sample at s[heard] to
        // read.
        EXPECT_NEAR(s[heard - 1], 4000, 2);
        if (heard < 5 * length) {
            EXPECT_EQ(s[heard], 0);
            EXPECT_FALSE(a.IsPlaying(v));
        } else {
            EXPECT_TRUE(a.IsPlaying(v));
        }
    }
}

TEST_F(AudioMixerTest, FadesRampInAndOutAndAFadedVoiceStops) {
    const int fade = kRate / 10;
    VoiceId v = audio.Play(fixture::LevelClip("swell", 2, 8000), {1, 1, 0.1});
    std::vector<int> in = Left(audio, 2 * fade);
    EXPECT_LT(in[0], 10);
    EXPECT_NEAR(in[fade / 2], 4000, 20);
    EXPECT_EQ(in[fade + 10], 8000);
    // Only 0.2 s of the 2 s clip has played, so the silence below comes from the fade and not from
    // the clip's end.
    audio.FadeOut(v, 0.1);
    std::vector<int> out = Left(audio, 2 * fade);
    EXPECT_NEAR(out[fade / 2], 4000, 20);
    EXPECT_EQ(out[fade + 10], 0);
    EXPECT_FALSE(audio.IsPlaying(v));
}

TEST_F(AudioMixerTest, MusicLoopsPausesInPlaceAndFollowsItsChannel) {
    audio.PlayMusic(fixture::LevelClip("bgm", 0.05, 6000), 0);
    std::vector<int> s = Left(audio, kRate / 5);  // four times the clip
    EXPECT_NEAR(s[kRate / 5 - 1], 6000, 2);
    audio.SetChannelVolume(AudioChannel::Music, 0.5f);
    EXPECT_EQ(Left(audio, 16)[0], 3000);
    audio.PauseMusic();
    EXPECT_EQ(Rms(Left(audio, 1024), 0, 1024), 0);
    audio.ResumeMusic(0.1);
    // Twice the length of the fade, so the last sample is past the ramp. It settles at 6000 * 0.5
    // = 3000: the channel volume outlasts the pause.
    std::vector<int> back = Left(audio, kRate / 5);
    EXPECT_LT(back[0], 10);
    EXPECT_NEAR(back[kRate / 5 - 1], 3000, 2);
    audio.StopMusic();
    EXPECT_EQ(audio.CurrentMusic(), "");
    EXPECT_EQ(Rms(Left(audio, 1024), 0, 1024), 0);
}

TEST_F(AudioMixerTest, OggVorbisDecodesAsSoundsAndStreamsAsMusic) {
    // Effects decode whole; another rate or channel count is converted, so the length holds.
    EXPECT_NEAR(audio.ClipLength(OggClip("chime", 0.5)), 0.5, 0.01);
    EXPECT_NEAR(audio.ClipLength(OggClip("chime_22k", 0.5, 22050, 2)), 0.5, 0.01);
    VoiceId v = audio.Play(OggClip("chime", 0.5), {});
    ASSERT_NE(v, 0u);
    std::vector<int> s = Left(audio, kRate);
    // A sine's RMS is its peak over the square root of two, here about 5792. The margins keep the
    // tone's edges out, and the tolerance allows for lossy coding.
    EXPECT_NEAR(Rms(s, 1000, kRate / 2 - 1000), 0.25 * 32767 / std::sqrt(2.0), 600);  // the tone's level
    EXPECT_EQ(Rms(s, kRate / 2 + 100, kRate), 0);
    EXPECT_FALSE(audio.IsPlaying(v));

    // Music at the mixer's rate is decoded as it plays and starts again at its end.
    audio.PlayMusic(OggClip("theme", 0.3), 0);
    EXPECT_EQ(audio.CurrentMusic(), "theme");
    std::vector<int> m = Left(audio, kRate);
    // The window runs from 0.7 to 0.9 s, inside the third pass of the 0.3 s clip.
    EXPECT_GT(Rms(m, kRate * 7 / 10, kRate * 9 / 10), 4000);  // the third loop still sounds
}

TEST_F(AudioMixerTest, ATableOfManyVoicesNeverCutsOneShort) {
    std::vector<VoiceId> voices;
    // Forty voices of level 100 add up to 4000, far below clipping, so a single lost voice would
    // show as 3900.
    for (int i = 0; i < 40; ++i) voices.push_back(audio.Play(fixture::LevelClip("n" + std::to_string(i), 1, 100), {}));
    EXPECT_GE(audio.PoolSize(), 40);
    EXPECT_EQ(Left(audio, 16)[0], 40 * 100);
    for (VoiceId v : voices) EXPECT_TRUE(audio.IsPlaying(v));
}

}  // namespace
