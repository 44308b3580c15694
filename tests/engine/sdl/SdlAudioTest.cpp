// The SDL_mixer backend on the dummy audio driver: clips decode from memory, voices come from a pool that
// grows, stop by prefix, and broken bytes are refused without a crash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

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
        if (!audio->ok()) GTEST_SKIP() << "the dummy audio driver is missing";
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
    std::vector<VoiceId> voices;
    for (int i = 0; i < 40; ++i) voices.push_back(audio->Play(fixture::Clip("collect_a_card_" + std::to_string(i), 5), {}));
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
