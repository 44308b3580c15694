// Sounds by key: one start per sound per frame, the persistent mute switch, stopping by key, loops, and the
// scene and button sound components.
#include "framework/AudioHelper.h"
#include "framework/MyAudioHelper.h"

#include "LoaderFixture.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/ui/Button.h"
#include "framework/ButtonSound.h"
#include "framework/SceneSound.h"

using namespace Corvinel;
using Corvinel::Helpers::AudioHelper;
using Corvinel::Helpers::MyAudioHelper;

namespace {

// A mono 16-bit 44.1 kHz WAV of the given length.
std::string Wav(double seconds) {
    // Two bytes per sample: 0.25 s gives 11025 samples and 22050 data bytes. The cast drops a
    // fraction of a sample.
    uint32_t samples = uint32_t(seconds * 44100), data = samples * 2;
    std::string w = "RIFF";
    // WAV numbers are stored lowest byte first, so 44100 (0xAC44) is written as 44 AC 00 00
    // whatever the host's byte order.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) w += char((v >> (8 * i)) & 255);
    };
    auto u16 = [&](uint16_t v) { w += char(v & 255), w += char(v >> 8); };
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and
    // 8 of the data chunk's header, then the samples. For 0.25 s that is 22086.
    u32(36 + data);
    w += "WAVEfmt ";
    // A 16-byte format body: PCM, one channel, 44100 samples and 88200 bytes per second, 2 bytes
    // per frame, 16 bits per sample. The byte rate must stay the sample rate times 2.
    u32(16), u16(1), u16(1), u32(44100), u32(88200), u16(2), u16(16);
    w += "data";
    u32(data);
    w += std::string(data, '\0');
    return w;
}

// Lets a test announce scene states by hand. The event is handed out by reference, so listeners
// attach to the same object the test invokes.
struct FakeScene : engine::Component, ISceneStateSource {
    engine::Event<const std::string&> changed;
    engine::Event<const std::string&>& SceneStateChanged() override { return changed; }
};

class AudioTest : public LoaderFixture {
protected:
    engine::RecordingAudio audio;
    // The base set-up goes first because it clears the resources and builds the world. The key
    // table holds deliberate oddities for the tests: row 2 has spaces around its cells and a CRLF
    // end, row 5 repeats move_card with another file, and row 6 has no path.
    void SetUp() override {
        LoaderFixture::SetUp();
        engine::AudioBackend::SetCurrent(&audio);
        MyAudioHelper::Reset();
        ASSERT_TRUE(engine::AssetBundle::LoadFromMemory(Pack(
            "common.assetbundle",
            {{"assets/builds/config/sounds.csv",
              "1,move_card,assets/builds/common/sounds/move_card.wav\n2, button , "
              "assets/builds/common/sounds/button.wav\r\n"
              "3,ui_open,assets/builds/common/sounds/ui_open.wav\n4,ui_close,assets/builds/common/sounds/ui_close.wav\n"
              "5,move_card,assets/builds/common/sounds/button.wav\n6,broken\n"},
             {"assets/builds/common/sounds/move_card.wav", Wav(0.25)},
             {"assets/builds/common/sounds/button.wav", Wav(0.1)},
             {"assets/builds/common/sounds/ui_open.wav", Wav(0.1)},
             {"assets/builds/common/sounds/ui_close.wav", Wav(0.1)}})));
    }
    // The backend pointer refers to a member of this fixture, so it is cleared before the fixture
    // goes away.
    void TearDown() override {
        engine::AudioBackend::SetCurrent(nullptr);
        LoaderFixture::TearDown();
    }
    // Counts starts, including sounds that have since ended. Names are the file name without
    // folder or extension, so a key matches here only because its file is named alike.
    int Played(const std::string& name) const {
        int n = 0;
        for (auto& p : audio.Played()) n += p == name;
        return n;
    }
};

TEST_F(AudioTest, ASoundStartsOncePerFrameHoweverOftenItIsAsked) {
    MyAudioHelper::PlaySound("move_card");
    MyAudioHelper::PlaySound("move_card");
    MyAudioHelper::PlaySound("button");
    EXPECT_EQ(Played("move_card"), 1);
    EXPECT_EQ(Played("button"), 1);
    // The limit is per frame, so one frame later the same key may start again although its 0.25 s
    // clip is still playing.
    harness->RunFrames(1);
    MyAudioHelper::PlaySound("move_card");
    EXPECT_EQ(Played("move_card"), 2);
    MyAudioHelper::PlaySound("no_such_key");
    MyAudioHelper::PlaySound("broken");
    // Two starts of move_card and one of button. An unknown key and a row without a path add
    // nothing and do not fail.
    EXPECT_EQ(audio.Played().size(), 3u);
    // The first line of a repeated key wins.
    EXPECT_EQ(MyAudioHelper::play_sounds().at("move_card"), "assets/builds/common/sounds/move_card.wav");
    EXPECT_EQ(MyAudioHelper::play_sounds().at("button"), "assets/builds/common/sounds/button.wav");
}

TEST_F(AudioTest, MutingSilencesAtOnceAndSurvivesARestart) {
    auto* sound = AudioHelper::GetSound();
    auto* source = sound->Play("assets/builds/common/sounds/move_card.wav");
    ASSERT_TRUE(source);
    engine::VoiceId voice = source->voice;
    EXPECT_GT(audio.AudibleVolume(voice), 0.f);
    sound->SetMuteVolume(true);
    EXPECT_EQ(audio.AudibleVolume(voice), 0.f);
    EXPECT_TRUE(sound->IsMuteVolume());
    // The stored value is 0 while muted. The default of 1 makes a missing entry fail the check.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("___setting_mute_sound", 1), 0);
    EXPECT_FALSE(AudioHelper::GetMusic()->IsMuteVolume());           // the channels have their own switches
    // The preferences are not reopened here, so the stored switch is what carries the mute into
    // the new world. The helper is fetched again instead of using the earlier pointer.
    harness = std::make_unique<engine::testing::Harness>(1.0 / 60);  // a new process world
    EXPECT_TRUE(AudioHelper::GetSound()->IsMuteVolume());
    AudioHelper::GetSound()->SetMuteVolume(false);
    EXPECT_FLOAT_EQ(AudioHelper::GetSound()->volume, AudioHelper::defaultVolume);
}

TEST_F(AudioTest, StopSoundStopsEverySourcePlayingTheAssetAndLoopsEnd) {
    auto* sound = AudioHelper::GetSound();
    MyAudioHelper::PlaySound("move_card");
    // A second start needs a new frame, and one frame of 1/60 s leaves the first 0.25 s clip
    // running, so both copies are there to be stopped.
    harness->RunFrames(1);
    MyAudioHelper::PlaySound("move_card");
    MyAudioHelper::PlaySound("button");
    EXPECT_EQ(sound->soundEffects.size(), 3u);  // every pooled source was busy
    MyAudioHelper::StopSound("move_card");
    EXPECT_EQ(audio.Playing(), std::vector<std::string>{"button"});

    bool looped = false;
    auto* loop = sound->PlayLoop("assets/builds/common/sounds/button.wav", 0.25f, [&] { looped = true; });
    ASSERT_TRUE(loop);
    engine::VoiceId voice = loop->voice;
    // A duration of zero starts no loop and returns null.
    EXPECT_EQ(sound->PlayLoop("assets/builds/common/sounds/button.wav", 0), nullptr);
    harness->RunSeconds(0.25);
    EXPECT_TRUE(audio.IsPlaying(voice));  // three plays of 0.1 s cover 0.25 s
    // The third play ends at 0.3 s. By 0.35 s the loop has finished, its callback has run and the
    // voice is silent.
    harness->RunSeconds(0.1);
    EXPECT_TRUE(looped);
    EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST_F(AudioTest, ScenesAndButtonsPlayTheirSounds) {
    auto* root = harness->world().CreateNode("setting_scene");
    auto* scene = root->AddComponent<FakeScene>();
    root->AddComponent<SceneSound>();
    // No frame has run yet, so SceneSound must be listening from the moment it is added. "Showed"
    // below has no sound of its own.
    scene->changed.Invoke("Opening");
    harness->RunFrames(1);
    scene->changed.Invoke("Showed");
    scene->changed.Invoke("Closing");
    EXPECT_EQ(audio.Played(), (std::vector<std::string>{"ui_open", "ui_close"}));

    auto* node = harness->world().CreateNode("close_button");
    auto* button = node->AddComponent<engine::Button>();
    auto* click = node->AddComponent<ButtonSound>();
    engine::PointerEventData data;
    harness->RunFrames(1);
    click->OnPointerDown(data);
    button->interactable = false;
    // Without this frame the second press would be silent under the once-per-frame rule, and the
    // test would not show that the disabled button is the cause.
    harness->RunFrames(1);
    click->OnPointerDown(data);
    EXPECT_EQ(Played("button"), 1);
}

}  // namespace
