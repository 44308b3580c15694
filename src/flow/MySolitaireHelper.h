// Which game is played next and which screens follow a game: the rest of start-up, normal and daily games,
// the result and collect handlers with the queue of post-win steps, and the two full-screen advertisements.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/time/DateTime.h"
#include "table/SolitaireStart.h"

namespace Corvinel::ScenesManager {
class BaseScene;
}

namespace cardeloom {

class SolitaireBoard;
class PlayScene;

using GameCall = std::function<void(SolitaireBoard*, const SolitaireResult&)>;
// Hears a won game the moment the win is certain, before the victory animation.
using WinCall = std::function<void(const SolitaireResult&)>;

class MySolitaireHelper {
public:
    // Store key under which a saved board that could not be rebuilt is kept for inspection.
    static constexpr const char* kUnreadableBoardKey = "cardeloom_play_data_unreadable";

    static void AppStart(std::function<void()> action);
    // From the splash stage until the loading screen closes, start-up frames run back to back.
    static void HurryStartUp(bool on);
    static engine::Routine StartLongTimeOperation(engine::Handle<Corvinel::ScenesManager::BaseScene> loading_scene,
                                                  std::function<void()> action);

    static void PlayNormalSoltaireLevel();
    static void PlayNormalSoltaireLevel(const SolitaireStart& solitaire_start);
    // A saved game: resumed as a daily challenge when its record says so.
    static void PlaySoltaireLevel(const SolitaireStart& solitaire_start);
    static void PlayDailyLevel(engine::DateTime month_start);
    static void PlayDailyLevel(const SolitaireStart& solitaire_start);

    static void ShowInterstitialAd(std::function<void()> action);
    static bool ShowRewardVideoWithLoading(std::function<void(bool)> action);

    // "{year}-{month}-{day}" without leading zeros.
    static std::string DateKey(engine::DateTime date);
    // The play screen, when one exists.
    static PlayScene* FindPlayScene();
    // A saved board that failed to rebuild: kept aside in the store, logged, and replaced by a new game.
    static void SavedBoardFailed(const std::string& content, const std::string& reason);

    // The handlers each game is started with; public so the flow rules can be driven directly.
    // The end of a game, after the victory animation: the result screen, or the next deal for a lost game.
    static void NormalGameCall(SolitaireBoard* board, const SolitaireResult& result);
    static void DailyGameCall(engine::DateTime date, bool expired, SolitaireBoard* board,
                              const SolitaireResult& result);
    // A win as it happens: counted and committed at once, so quitting during the victory keeps it.
    static void NormalWinCall(const SolitaireResult& result);
    static void DailyWinCall(engine::DateTime date, bool expired, const SolitaireResult& result);
    static void NormalCollect(int multiple);
    static void DailyCollect(engine::DateTime date, bool first_win, int multiple);

    // Forwarded to the package helper.
    static void LoadDefaultBundles(std::function<void()> callback);
    static bool IsAtLocal(const std::string& file_name);
    static void DownloadAssetbundles();

private:
    static bool ShowRealInterstitialAd(std::function<void()> action);
    static void StartOnPlayScene(const SolitaireStart& solitaire_start, GameCall game_call, WinCall win_call);
    static void OpenLevelCompleted(const SolitaireResult& result, std::function<void(int)> collect);
    static void QueueRewardSteps(PlayScene* play_scene, int multiple);
    // Set by DailyWinCall when the win was the challenge's first, read by the game call that follows.
    static inline bool first_daily_win_ = false;
};

}  // namespace cardeloom
