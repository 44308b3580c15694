// The headless sound backend: what tests read back must match what the game asked for, and voices must end
// when their clips would.
#include <gtest/gtest.h>

#include "audio/WavFixture.h"
#include "engine/audio/RecordingAudio.h"

using namespace engine;

namespace {

// Checks the length read from WAV bytes and the recording backend that uses clip lengths to decide
// when voices end. No sound device or real clock takes part: time moves when a test calls Update
// with a number of seconds. Play returns a voice id, and the tests use it to ask whether the voice
// still runs and how loud it would be.
TEST(WavLength, ReadsTheHeaderAndSurvivesJunk) {
    EXPECT_NEAR(WavLength(fixture::MakeWav(0.25)), 0.25, 1e-4);
    EXPECT_NEAR(WavLength(fixture::MakeWav(0.5, 22050, 2)), 0.5, 1e-4);
    auto cut = fixture::MakeWav(1.0);
    cut.resize(cut.size() / 2);  // a truncated download plays what it has
    EXPECT_NEAR(WavLength(cut), 0.5, 0.01);
    EXPECT_EQ(WavLength({}), 0);
    // A data chunk with no format chunk before it gives no sample rate, so no length can be worked
    // out.
    EXPECT_EQ(WavLength({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 9, 9, 9, 9}), 0);
    // The chunk claims the largest 32-bit size with nothing behind it. Stepping over it must
    // neither wrap round nor read past the end.
    std::vector<uint8_t> huge_chunk = {'R', 'I', 'F', 'F', 0,   0,   0,    0,    'W',  'A',
                                       'V', 'E', 'j', 'u', 'n', 'k', 0xff, 0xff, 0xff, 0xff};
    EXPECT_EQ(WavLength(huge_chunk), 0);
}

TEST(RecordingAudio, VoicesEndAfterTheirLoopsAndStopByPrefix) {
    RecordingAudio audio;
    VoiceId once = audio.Play(fixture::Clip("move_card", 0.2), {});
    // Three loops of 0.2 s end at 0.6 s: still running after 0.3, over after 0.65. A loop count of
    // -1 has no end.
    VoiceId thrice = audio.Play(fixture::Clip("collect_a_card_1", 0.2), {3, 1, 0});
    VoiceId forever = audio.Play(fixture::Clip("collect_a_card_2", 0.2), {-1, 1, 0});
    EXPECT_EQ(audio.Play(fixture::Clip("none", 0.2), {0, 1, 0}), 0u);  // zero loops plays nothing
    audio.Update(0.3);
    EXPECT_FALSE(audio.IsPlaying(once));
    EXPECT_TRUE(audio.IsPlaying(thrice));
    audio.Update(0.35);
    EXPECT_FALSE(audio.IsPlaying(thrice));
    audio.Update(100);
    EXPECT_TRUE(audio.IsPlaying(forever));
    audio.StopByPrefix("collect_a_card");
    EXPECT_FALSE(audio.IsPlaying(forever));
    // The history keeps the order of the requests and includes voices that have ended; the request
    // with zero loops left no entry.
    EXPECT_EQ(audio.Played(), (std::vector<std::string>{"move_card", "collect_a_card_1", "collect_a_card_2"}));
}

TEST(RecordingAudio, MutingSilencesPlayingVoicesAtOnce) {
    RecordingAudio audio;
    VoiceId v = audio.Play(fixture::Clip("victory", 2), {1, 0.8f, 0});
    EXPECT_FLOAT_EQ(audio.AudibleVolume(v), 0.8f);
    audio.SetChannelVolume(AudioChannel::Sound, 0);
    EXPECT_FLOAT_EQ(audio.AudibleVolume(v), 0);
    EXPECT_TRUE(audio.IsPlaying(v));
    audio.SetChannelVolume(AudioChannel::Sound, 1);
    audio.FadeOut(v, 0.2);
    audio.Update(0.1);
    // Half of the 0.2 s fade has passed, so 0.8 is down to 0.4. The next 0.11 s completes it and
    // ends the voice, long before the 2 s clip would.
    EXPECT_NEAR(audio.AudibleVolume(v), 0.4f, 1e-4);
    audio.Update(0.11);
    EXPECT_FALSE(audio.IsPlaying(v));
}

TEST(RecordingAudio, MusicChannelKeepsOneClip) {
    RecordingAudio audio;
    audio.PlayMusic(fixture::Clip("bgm_a", 1), 1.0);
    audio.PlayMusic(fixture::Clip("bgm_b", 1), 0);
    EXPECT_EQ(audio.CurrentMusic(), "bgm_b");
    audio.PauseMusic();
    EXPECT_TRUE(audio.MusicPaused());
    audio.ResumeMusic(1.0);
    EXPECT_FALSE(audio.MusicPaused());
    audio.StopMusic();
    EXPECT_EQ(audio.CurrentMusic(), "");
}

TEST(AudioBackend, CurrentFallsBackToARecorder) {
    RecordingAudio mine;
    AudioBackend::SetCurrent(&mine);
    EXPECT_EQ(&AudioBackend::Current(), &mine);
    // The backend is held as a plain pointer, so it is cleared before the local recorder goes out
    // of scope.
    AudioBackend::SetCurrent(nullptr);
    EXPECT_NE(dynamic_cast<RecordingAudio*>(&AudioBackend::Current()), nullptr);
}

}  // namespace
