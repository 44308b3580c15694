// The sound backend on the dummy audio driver: clips decode from memory, voices come from a table that
// grows, stop by prefix, and broken bytes are refused without a crash.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <thread>

#include "audio/WavFixture.h"
#include "engine/platform/sdl/SdlAudio.h"

using namespace engine;

namespace {

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests want the mixer, not the machine's sound card: the dummy driver unless one was chosen.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        audio = std::make_unique<SdlAudio>();
        if (!audio->IsOpen()) GTEST_SKIP() << "the dummy audio driver is missing";
    }
    std::unique_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioTest, PlaysFromMemoryAndKnowsTheLength) {
    auto clip = fixture::Clip("move_card", 0.5);
    EXPECT_NEAR(audio->ClipLength(clip), 0.5, 0.01);
    VoiceId v = audio->Play(clip, {});
    ASSERT_NE(v, 0u);
    EXPECT_TRUE(audio->IsPlaying(v));
    audio->Stop(v);
    EXPECT_FALSE(audio->IsPlaying(v));
}

TEST_F(SdlAudioTest, PoolGrowsWhenEverySourceIsBusyAndPrefixStopsThem) {
    // Looping voices stay busy however slowly a loaded machine gets through the loop.
    std::vector<VoiceId> voices;
    for (int i = 0; i < 40; ++i)
        voices.push_back(audio->Play(fixture::Clip("collect_a_card_" + std::to_string(i), 0.2), {-1, 1, 0}));
    for (VoiceId v : voices) EXPECT_TRUE(audio->IsPlaying(v));
    EXPECT_GE(audio->PoolSize(), 40);
    VoiceId other = audio->Play(fixture::Clip("victory", 5), {-1, 1, 0});
    audio->StopByPrefix("collect_a_card");
    for (VoiceId v : voices) EXPECT_FALSE(audio->IsPlaying(v));
    EXPECT_TRUE(audio->IsPlaying(other));
}

TEST_F(SdlAudioTest, BrokenBytesAreRefused) {
    AudioClip junk{"junk", std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>{1, 2, 3, 4, 5})};
    EXPECT_EQ(audio->Play(junk, {}), 0u);
    EXPECT_EQ(audio->ClipLength(junk), 0);
    audio->PlayMusic(junk, 0);
    EXPECT_EQ(audio->CurrentMusic(), "");
    EXPECT_EQ(audio->Play(AudioClip{"empty", nullptr}, {}), 0u);
}

TEST_F(SdlAudioTest, MusicPausesAndResumes) {
    audio->PlayMusic(fixture::Clip("bgm", 2), 0.5);
    EXPECT_EQ(audio->CurrentMusic(), "bgm");
    audio->PauseMusic();
    EXPECT_TRUE(audio->MusicPaused());
    audio->ResumeMusic(0.2);
    audio->Update(0.3);
    EXPECT_FALSE(audio->MusicPaused());
    audio->StopMusic();
    EXPECT_EQ(audio->CurrentMusic(), "");
}

}  // namespace

namespace {

// Reads back what the mixer sent to SDL's disk driver: 16-bit stereo frames at 44.1 kHz.
std::vector<int16_t> RecordDevice(const std::function<void(SdlAudio&)>& play) {
    auto path = std::filesystem::temp_directory_path() / "cardeloom_mixer_out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    {
        SdlAudio audio;
        if (audio.IsOpen()) play(audio);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(path);
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

TEST(SdlAudioOutput, ToneReachesTheDeviceAndMutingSilencesItAtOnce) {
    using namespace std::chrono_literals;
    std::vector<int16_t> out = RecordDevice([](SdlAudio& audio) {
        audio.Play(fixture::Clip("victory", 2.0), {});
        std::this_thread::sleep_for(200ms);
        audio.SetChannelVolume(AudioChannel::Sound, 0);
        std::this_thread::sleep_for(500ms);
    });
    if (out.empty()) GTEST_SKIP() << "SDL's disk audio driver is missing";
    const size_t frame_rate = 44100 * 2;  // samples per second, both channels
    size_t loud = 0, last_loud = 0;
    for (size_t i = 0; i < out.size(); ++i)
        if (std::abs(out[i]) > 500) ++loud, last_loud = i;
    EXPECT_GT(loud, frame_rate / 20);                   // some of the tone was heard
    EXPECT_LT(loud, frame_rate * 3 / 2);                // but nowhere near its two seconds
    EXPECT_GT(out.size() - last_loud, frame_rate / 5);  // and what followed the mute was silence
}

}  // namespace
