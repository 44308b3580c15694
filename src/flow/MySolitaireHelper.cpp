// The play flow. Every start of a game closes all screens but the play screen and hands the screen a fresh
// result handler, so a handler of an earlier game is never called again.
#include "flow/MySolitaireHelper.h"

#include <utility>

#include <algorithm>
#include <optional>

#include "assist/SolutionHelper.h"
#include "data/GameData.h"
#include "data/StatisticsHelper.h"
#include "engine/app/LaunchClock.h"
#include "engine/core/FreedMemory.h"
#include "engine/core/Log.h"
#include "engine/core/Pacing.h"
#include "engine/core/World.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PicturePrefetch.h"
#include "flow/LevelCompletedScene.h"
#include "flow/PlayScene.h"
#include "flow/WaitingVideoScene.h"
#include "framework/BundleHelper.h"
#include "framework/MyAudioHelper.h"
#include "framework/MyStackHelper.h"
#include "framework/MySystemHelper.h"
#include "framework/Program.h"
#include "framework/ScenesManager/BackgroundHelper.h"
#include "framework/ScenesManager/LoadingScene.h"
#include "framework/ScenesManager/MessageScene.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "framework/ScenesManager/WindowHelper.h"
#include "framework/Text.h"
#include "rewards/ChallengesHelper.h"
#include "rewards/LevelHelper.h"
#include "rewards/MainMenuHelper.h"
#include "rewards/RewardSteps.h"
#include "rewards/StoreHelper.h"
#include "rewards/TreasureBoxHelper.h"
#include "services/ApplicationVersionHelper.h"
#include "services/GoogleAdHelper.h"
#include "services/MyRateHelper.h"
#include "table/PlayTableBuilder.h"
#include "table/SolitaireBoard.h"
#include "table/TableAssets.h"
#include "themes/ThemeHelper.h"

namespace cardeloom {

using Corvinel::Helpers::BundleHelper;
using Corvinel::Helpers::MyStackHelper;
using Corvinel::Helpers::MySystemHelper;
using Corvinel::Localization::Text;
using Corvinel::ScenesManager::BackgroundHelper;
using Corvinel::ScenesManager::BaseScene;
using Corvinel::ScenesManager::MessageScene;
using Corvinel::ScenesManager::MySceneManager;
using Corvinel::ScenesManager::SceneEffects;

namespace {
// The larger pictures of a screen just built, and the worn card back its cards are about to show: decoded on
// workers while start-up waits for the frame that draws them.
void DecodeShownPicturesAhead(engine::Node* screen) {
    // An image qualifies from 16384 pixels up, so 256 by 64 is decoded ahead and 100 by 100 (10000
    // pixels) is left to the drawing frame.
    constexpr size_t kAheadPixels = 128 * 128;  // smaller ones decode faster than a worker starts
    // Tolerates null, as an image may carry no sprite and the card back may not be found. The
    // sides are widened to size_t before multiplying, so a large texture cannot overflow int.
    auto soon = [](const engine::Sprite* s) {
        if (s && size_t(s->textureWidth) * size_t(s->textureHeight) >= kAheadPixels) engine::PicturePrefetch::Soon(*s);
    };
    for (auto* image : screen->GetComponentsInChildren<engine::Image>()) soon(image->sprite.get());
    soon(TableAssets::GetSprite(ThemeHelper::PokerBackground()).get());
}

// Shared by normal and daily wins. The daily flag and the three-hand flag of the result together
// choose which statistics the score, seconds and moves go to.
void CountWin(const SolitaireResult& r) {
    StatisticsHelper::LevelCompleted(StatisticsHelper::StyleOf(r.daily_challenges, r.three_hand_mode_setting),
                                     r.play_score, r.play_second, r.play_moves);
}
}  // namespace

void MySolitaireHelper::HurryStartUp(bool on) {
    // The start-up routines wait a frame between their steps; paced at the display's rate those waits alone
    // would hold the table back by most of a second.
    static std::optional<engine::Pacing::Hurry> hurry;
    // The static optional keeps the hurry alive between calls. A second call with true leaves the
    // running one alone, and false without a running one does nothing, so callers need not pair
    // their calls exactly.
    if (on && !hurry) hurry.emplace();
    if (!on) hurry.reset();
}

// The reward helpers reach the play flow through the function slots filled here, so they are set
// before the first screen opens. The loading screen then stays up while the bundles load and
// StartLongTimeOperation does the rest.
void MySolitaireHelper::AppStart(std::function<void()> action) {
    MyStackHelper::ClearStack();
    StoreHelper::reward_video = [](std::function<void(bool)> watched) {
        ShowRewardVideoWithLoading(std::move(watched));
    };
    ChallengesHelper::play_daily_level = [](engine::DateTime day) { PlayDailyLevel(day); };
    DailyMissionHelper::play_normal_level = [] { PlayNormalSoltaireLevel(); };
    WheelHelper::show_interstitial = [](std::function<void()> then) { ShowInterstitialAd(std::move(then)); };
    MySceneManager::GetDefault()->Clear();
    engine::Handle<BaseScene> loading(
        MySceneManager::GetFront()->Navigation<Corvinel::ScenesManager::LoadingScene>("loading_scene"));
    // The handle and the action are captured by value because the callback may run after this
    // function has returned.
    LoadDefaultBundles([loading, action = std::move(action)] {
        if (auto* program = Corvinel::Program::Get()) program->StartRoutine(StartLongTimeOperation(loading, action));
    });
}

// Both parameters are taken by value: a coroutine resumes after its caller has gone on, and
// references would dangle at the first wait. The NextFrame calls split the work so that the
// loading screen can be drawn between the steps.
engine::Routine MySolitaireHelper::StartLongTimeOperation(engine::Handle<BaseScene> loading_scene,
                                                          std::function<void()> action) {
    Corvinel::Helpers::MyAudioHelper::StopSounds();
    co_await engine::NextFrame();
    LevelHelper::NormalizeLevel(GameData::Get());
    DailyMissionHelper::NewDailyMission();
    co_await engine::NextFrame();
    // Just the first pool is awaited before a board is dealt. The other pools are started further
    // down, after the loading screen has been told to close, so they do not lengthen start-up.
    co_await SolutionHelper::StartFirstPool();
    co_await engine::NextFrame();
    Corvinel::ScenesManager::WindowHelper::StartWindowHelper();
    co_await engine::NextFrame();
    co_await ThemeHelper::StartInitialized();
    co_await engine::NextFrame();

    // A copy, because the failure path clears string_play_data while it still holds a reference to
    // this text.
    std::string saved = GameData::Get().string_play_data;
    if (saved.empty()) {
        PlayNormalSoltaireLevel();
    } else {
        // A damaged saved board must not stop the game: it is kept aside and a new deal is dealt.
        bool rebuilt = false;
        SolitaireStart start;
        // Only the parsing is inside the try. The flag carries the outcome out, so an exception
        // thrown while the board is being started is not mistaken for a damaged save.
        try {
            start = SolitaireStart(saved);
            rebuilt = true;
        } catch (const std::exception& e) {
            SavedBoardFailed(saved, e.what());
        }
        // A resumed game takes the overload that receives a finished start and therefore does not
        // call StatisticsHelper::NewGame. The overloads that make a new deal do.
        if (rebuilt) PlaySoltaireLevel(start);
    }
    // Runs after the game was started, when the screen's pictures exist. The frame awaited next
    // draws the table before the loading screen is closed.
    if (PlayScene* play = FindPlayScene()) {
        ThemeHelper::UpdateThemePlayBackground(play->node());
        DecodeShownPicturesAhead(play->node());
    }
    co_await engine::NextFrame();

    // Tested again because many frames have passed since the handle was made and the screen may be
    // gone by now.
    if (loading_scene) MySceneManager::GetFront()->Close(loading_scene.get());
    engine::LaunchClock::MarkNextFrame("first table frame");
    // Ends the hurry at the moment the table is uncovered; from here on the waits run at the
    // normal frame pace.
    HurryStartUp(false);
    if (auto* program = Corvinel::Program::Get()) program->StartRoutine(SolutionHelper::LoadOtherPools());
    if (action) action();
    // By now the first screen is drawn: what start-up read and let go goes back to the system.
    co_await engine::Wait(2);
    engine::ReturnFreedMemory();
    co_await engine::Wait(3);
    // Downloads and the version check begin about five seconds after the action ran (2 plus 3),
    // which keeps them out of the player's first moments at the table.
    DownloadAssetbundles();
    ApplicationVersionHelper::OpenApplicationVersion(false);
    MyStackHelper::UpdateStack();
}

// The order matters: the text is kept aside and logged first, then cleared. The content may refer
// to the very string that is cleared, and without the clearing the same text would be tried again
// at the next start.
void MySolitaireHelper::SavedBoardFailed(const std::string& content, const std::string& reason) {
    const std::string key = engine::PlayerPrefs::KeepAside(kUnreadableBoardKey, content);
    engine::Log::Error("saved board could not be rebuilt ({}); starting a new game, the text is kept under {}", reason,
                       key);
    GameData::Get().string_play_data.clear();
    PlayNormalSoltaireLevel();
}

// Deals a new game and counts it as started. The overload below only puts a given start on the
// table and counts nothing.
void MySolitaireHelper::PlayNormalSoltaireLevel() {
    SolitaireStart start = SolutionHelper::RandomSolitaireStart();
    StatisticsHelper::NewGame(StatisticsHelper::StyleOf(start.daily_challenges, start.three_hand_mode_setting));
    PlayNormalSoltaireLevel(start);
}

void MySolitaireHelper::PlayNormalSoltaireLevel(const SolitaireStart& solitaire_start) {
    StartOnPlayScene(solitaire_start, &MySolitaireHelper::NormalGameCall, &MySolitaireHelper::NormalWinCall);
}

// The saved record itself says which pair of handlers the resumed game gets, so a daily game goes
// on recording its day.
void MySolitaireHelper::PlaySoltaireLevel(const SolitaireStart& solitaire_start) {
    if (solitaire_start.daily_challenges) PlayDailyLevel(solitaire_start);
    else PlayNormalSoltaireLevel(solitaire_start);
}

// The argument only chooses the deal. The date the win is recorded under is read from the returned
// start.
void MySolitaireHelper::PlayDailyLevel(engine::DateTime month_start) {
    SolitaireStart start = SolutionHelper::DailySolitaireStart(month_start);
    StatisticsHelper::NewGame(StatisticsHelper::StyleOf(start.daily_challenges, start.three_hand_mode_setting));
    PlayDailyLevel(start);
}

void MySolitaireHelper::PlayDailyLevel(const SolitaireStart& solitaire_start) {
    engine::DateTime date = solitaire_start.daily_challenge_date;
    // Decided once, when the game is put on the table. A challenge for 3 May started at 23:50 that
    // day and won at 00:05 still counts as on time, but if it is resumed from the save on 4 May it
    // is expired.
    bool expired = date.Date() != MySystemHelper::Now().Date();
    StartOnPlayScene(
        solitaire_start,
        [date, expired](SolitaireBoard* board, const SolitaireResult& result) {
            DailyGameCall(date, expired, board, result);
        },
        [date, expired](const SolitaireResult& result) { DailyWinCall(date, expired, result); });
}

// Screens already being destroyed are skipped, since they can still be found in the world for a
// while. Callers must cope with null, both before the first game and without a world.
PlayScene* MySolitaireHelper::FindPlayScene() {
    auto* world = engine::World::Current();
    if (!world) return nullptr;
    for (auto* scene : world->FindObjectsOfType<PlayScene>())
        if (!scene->IsDestroying() && !scene->node()->IsDestroying()) return scene;
    return nullptr;
}

// Finds the play screen in three steps: the living one, the prefab, then a table built in code.
// Reusing the living one means that a new deal does not rebuild the screen.
void MySolitaireHelper::StartOnPlayScene(const SolitaireStart& solitaire_start, GameCall game_call, WinCall win_call) {
    MySceneManager* manager = MySceneManager::GetDefault();
    PlayScene* play = FindPlayScene();
    if (!play) play = manager->Navigation<PlayScene>("play_scene.prefab");
    if (!play) {
        // Without the packages the table is built in code, so the game can still be played.
        engine::Log::Error("play_scene.prefab is not loaded; building the play screen in code");
        engine::Node* node = PlayTableBuilder::Build(*engine::World::Current());
        play = manager->Navigation<PlayScene>(node, {}, {}, MySceneManager::kDefaultGray);
    }
    // Result screens, menus and dialogs of the previous game go before StartPlay, so none of them
    // can act on the new board.
    for (BaseScene* scene : manager->GetScenes())
        if (scene != play) manager->Close(scene);
    BackgroundHelper::Get()->UpdateBackgroundColor(engine::Color::Clear());
    play->StartPlay(solitaire_start, std::move(game_call), std::move(win_call));
}

// The action runs on both paths: it is handed to the advertisement when one is shown, and called
// directly otherwise. A copy is passed on, so it is still usable after a refusal. This relies on a
// refused advertisement not having run it already. With a win number of 0 or 1 no advertisement is
// tried.
void MySolitaireHelper::ShowInterstitialAd(std::function<void()> action) {
    if (StatisticsHelper::PlayWinNumber() > 1 && ShowRealInterstitialAd(action)) return;
    if (action) action();
}

bool MySolitaireHelper::ShowRealInterstitialAd(std::function<void()> action) {
    return GoogleAdHelper::Get()->ShowInterstitialAd(std::move(action));
}

// Returns whether a video was started, not whether it was watched; that answer comes through the
// action. After a false return the action may still be pending, as it waits for the message to be
// confirmed.
bool MySolitaireHelper::ShowRewardVideoWithLoading(std::function<void(bool)> action) {
    // The action runs before the waiting screen is closed.
    bool shown = GoogleAdHelper::Get()->ShowRewardVideo([action](bool completed) {
        if (action) action(completed);
        MySceneManager* front = MySceneManager::GetFront();
        // Compares only the beginning of the name, so a suffix such as ".prefab" still matches
        // while a name with something in front does not.
        for (BaseScene* scene : front->GetScenes())
            if (scene->node()->name().rfind("waiting_video_scene", 0) == 0) front->Close(scene);
    });
    if (shown) {
        MySceneManager::GetFront()->Popup<WaitingVideoScene>("waiting_video_scene.prefab",
                                                             SceneEffects::ColorFadeInEffect, {}, {}, 0.8f);
        return true;
    }
    auto* message = MySceneManager::GetDefault()->Popup<MessageScene>("message_scene.prefab",
                                                                      SceneEffects::DownFadeInEffect, {}, {}, 0.8f);
    // Without the message screen there is no button to wait for, so the caller gets its refusal at
    // once and is not left hanging.
    if (!message) {
        if (action) action(false);
        return false;
    }
    message->StartMessage(Text("faild_reward_video_title"), Text("faild_reward_video_message"), Text("button_ok"),
                          [action](bool) {
                              // Close names no scene here, so it comes before the action, which
                              // may open a screen of its own.
                              MySceneManager::GetDefault()->Close(SceneEffects::DownFadeOutEffect, {}, {}, 0.8f);
                              if (action) action(false);
                          });
    return false;
}

std::string MySolitaireHelper::DateKey(engine::DateTime date) { return ChallengesHelper::DateKey(date); }

// Runs when the win is certain, well before NormalGameCall opens the result screen. The reward is
// not paid here but on collecting.
void MySolitaireHelper::NormalWinCall(const SolitaireResult& result) {
    CountWin(result);
    GameData::FlushAndCommit();
}

// The flag is only ever raised here; DailyGameCall lowers it when it reads it. It has to bridge
// the victory animation, since by then the day is already recorded and asking again would no
// longer show a first win.
void MySolitaireHelper::DailyWinCall(engine::DateTime date, bool expired, const SolitaireResult& result) {
    CountWin(result);
    // A day won on time and replayed later is a replay too, so neither list may hold it already.
    if (ChallengesHelper::RecordWin(date, expired)) first_daily_win_ = true;
    GameData::FlushAndCommit();
}

void MySolitaireHelper::NormalGameCall(SolitaireBoard*, const SolitaireResult& result) {
    if (result.level_completed) {
        // The result is copied into the closure, as an advertisement may end long after the
        // reference has gone out of scope.
        ShowInterstitialAd([result] { OpenLevelCompleted(result, &MySolitaireHelper::NormalCollect); });
    } else {
        ShowInterstitialAd([] { PlayNormalSoltaireLevel(); });
    }
}

void MySolitaireHelper::DailyGameCall(engine::DateTime date, bool, SolitaireBoard*, const SolitaireResult& result) {
    if (!result.level_completed) {
        // A lost daily game leads back to the challenges without an advertisement, unlike a lost
        // normal game. If that screen cannot be shown, a normal game is dealt so that the player
        // is not left on a finished table.
        if (!ChallengesHelper::ShowChallenges(
                date, [] { PlayNormalSoltaireLevel(); }, false))
            PlayNormalSoltaireLevel();
        return;
    }
    // The win was recorded when it happened (DailyWinCall); whether it was the day's first is kept from then.
    const bool first_win = std::exchange(first_daily_win_, false);
    // The flag was read and reset before the advertisement, so the closure carries this game's
    // value and the next game starts with it lowered.
    ShowInterstitialAd([result, date, first_win] {
        OpenLevelCompleted(result, [date, first_win](int multiple) { DailyCollect(date, first_win, multiple); });
    });
}

void MySolitaireHelper::OpenLevelCompleted(const SolitaireResult& result, std::function<void(int)> collect) {
    auto* scene = MySceneManager::GetDefault()->Popup<LevelCompletedScene>(
        "level_completed_scene", SceneEffects::DownFadeInEffect, {}, {}, 0.38f);
    if (!scene) {
        // Without the result screen the reward is still paid and the next deal follows.
        engine::Log::Error("level_completed_scene is not loaded; collecting at once");
        // Pays the plain reward, a multiple of 1, since nobody could choose another.
        if (collect) collect(1);
        return;
    }
    scene->StartLevelCompleted(result, std::move(collect));
}

// The part of collecting that normal and daily games share. Steps left over from earlier are
// dropped first, then the steps are added in the order they are to follow. The callers append
// their own last steps and only then set the queue going.
void MySolitaireHelper::QueueRewardSteps(PlayScene* play_scene, int multiple) {
    MySceneManager::GetDefault()->Close<LevelCompletedScene>(SceneEffects::DownFadeOutEffect);
    MyStackHelper::ClearStack();
    engine::Node* canvas = play_scene ? play_scene->node()->Find("main_canvas") : nullptr;
    MainMenuHelper::AppendViewMenu(canvas, true);
    TreasureBoxHelper::LevelCompleted();
    MainMenuHelper::AppendDisableMenu();
    // Only the coins take the chosen multiple; the 10 experience points below are the same for a
    // plain and a multiplied collect.
    LevelHelper::AppendCoins(50, multiple);
    MyStackHelper::AppendDelayStack(0.5f);
    LevelHelper::AppendExperience(10);
    MainMenuHelper::AppendDestoryMenu();
    DailyMissionHelper::LevelCompleted();
    DailyBonusHelper::LevelCompleted();
    MyStackHelper::AppendStack([] { return MyRateHelper::RateApplication(); });
    ApplicationVersionHelper::OpenApplicationVersion(true);
}

void MySolitaireHelper::NormalCollect(int multiple) {
    DailyMissionHelper::MissionWinRandomGame();
    PlayScene* play = FindPlayScene();
    QueueRewardSteps(play, multiple);
    // Offers fast mode after an early win: the step is skipped when the setting is already on or
    // the win number is above 1. A step returns true when it opened a screen and false when there
    // is nothing to wait for.
    MyStackHelper::AppendStack([] {
        if (GameData::Get().fast_mode_setting || StatisticsHelper::PlayWinNumber() > 1) return false;
        return MySceneManager::GetDefault()->Popup<BaseScene>("fast_mode_scene", SceneEffects::DownFadeInEffect, {}, {},
                                                              0.8f) != nullptr;
    });
    // Has to stay the last step, because starting a game closes every screen but the play screen
    // and would take a later step's screen with it.
    MyStackHelper::AppendStack([] {
        PlayNormalSoltaireLevel();
        return false;
    });
    // One of the two calls follows once the steps are all queued: with a play screen the queue is
    // bound to it, without one it is updated directly.
    if (play) MyStackHelper::BanndingScene(play);
    else MyStackHelper::UpdateStack();
}

void MySolitaireHelper::DailyCollect(engine::DateTime date, bool first_win, int multiple) {
    DailyMissionHelper::MissionWinDailyChallenge();
    PlayScene* play = FindPlayScene();
    QueueRewardSteps(play, multiple);
    // Ends on the challenges, which deal the next game through the callback. If they cannot be
    // shown, the game is dealt here, so the flow goes on either way. The date and flag are
    // captured by value because the step runs after this function has returned.
    MyStackHelper::AppendStack([date, first_win] {
        if (ChallengesHelper::ShowChallenges(
                date, [] { PlayNormalSoltaireLevel(); }, first_win))
            return true;
        PlayNormalSoltaireLevel();
        return false;
    });
    if (play) MyStackHelper::BanndingScene(play);
    else MyStackHelper::UpdateStack();
}

void MySolitaireHelper::LoadDefaultBundles(std::function<void()> callback) {
    BundleHelper::LoadDefaultBundles(std::move(callback));
}
bool MySolitaireHelper::IsAtLocal(const std::string& file_name) { return BundleHelper::IsAtLocal(file_name); }
void MySolitaireHelper::DownloadAssetbundles() { BundleHelper::DownloadAssetbundles(); }

}  // namespace cardeloom
