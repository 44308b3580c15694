// The screen that holds the card table: lays it out around the safe area and the banner, starts the board for
// each game, wires the bottom buttons, runs the greetings and the two timed reward buttons, saves the game
// when the application leaves, and asks before the back key quits.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "flow/MySolitaireHelper.h"
#include "framework/ScenesManager/BaseScene.h"
#include "table/SolitaireStart.h"

namespace cardeloom {

class SolitaireBoard;
class RewindSearch;

class PlayScene : public Corvinel::ScenesManager::BaseScene {
public:
    static constexpr const char* kExtrasPrefab = "play_scene_extras.prefab";
    static constexpr int kVideoCooldown = 180;  // seconds after a watched video
    static constexpr int kWheelCooldown = 300;  // seconds after the wheel was used

    engine::Event<bool> resume_event;
    engine::Handle<engine::Button> btn_pause;
    int video_button_remain_seconds = 0;
    int wheel_button_remain_seconds = 5;

    // Starts a game; game_call hears its end, win_call a win the moment it is certain.
    void StartPlay(const SolitaireStart& solitaire_start, GameCall game_call, WinCall win_call = {});
    void DisableButton(const std::string& btn);
    void EnableButton(const std::string& btn);
    void OnApplicationPause(bool pause);
    void OnApplicationQuit();

    SolitaireBoard* Board() const;
    // A button takes input only while the board's gate is fully open.
    bool AcceptsInput() const;
    bool AcceptsUndo() const;
    // Whether the back-key confirmation is what the back key does now.
    bool listening_resume() const { return resume_listener_ != 0; }

    // A small red dot on node at an anchored offset; removed again by RemoveRedDot.
    static void AddRedDot(engine::Node* node, engine::Vec2 position, float scale);
    static void RemoveRedDot(engine::Node* node);
    static bool HasRedDot(const engine::Node* node);
    // "{0:D2}:{1:D2}" of whole minutes and remaining seconds.
    static std::string ToTimeString(int seconds);
    // The challenge's date as the mode message shows it: "MMM dd, yyyy" in upper case.
    static std::string ChallengeDateText(engine::DateTime date);

    // Lays the table out again for the window as it is now; a resize does this on the next frame.
    void Relayout();
    // The stuck game's background search, while one runs or holds its answer; none once the player moved on.
    std::shared_ptr<RewindSearch> rewind_search() const { return rewind_search_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "PlayScene"; }

private:
    engine::Routine StartPlayRunning(SolitaireStart solitaire_start, GameCall game_call, WinCall win_call);
    engine::Routine RunningVideoButton(engine::Handle<SolitaireBoard> board);
    engine::Routine RunningWheelButton(engine::Handle<SolitaireBoard> board);
    void AddExtras();
    void LayOut();
    void WireButtons(const SolitaireStart& solitaire_start);
    void OnBoardResult(const SolitaireResult& result);
    void StartGreeting(bool restored);
    void ListenResume();
    void QuitConfirmation();
    void UpdateUndoButton();
    void StartVideoButton();
    void StartWheelButton();
    engine::Node* Find(const std::string& path) const;
    // PlaySceneRewind.cpp: the search behind the stuck-game dialogs and the rewind through the undo history.
    engine::Routine RewindSearchRunning(engine::Handle<SolitaireBoard> board,
                                        engine::Handle<Corvinel::ScenesManager::BaseScene> dialog);
    void AttachRewindOffer(Corvinel::ScenesManager::BaseScene* dialog);
    void DropRewindSearch();
    engine::Routine RewindRunning(engine::Handle<SolitaireBoard> board, int steps);

    GameCall game_call_;
    WinCall win_call_;
    SolitaireStart current_start_;
    uint64_t start_routine_ = 0, video_routine_ = 0, wheel_routine_ = 0;
    uint64_t start_play_listener_ = 0, resume_listener_ = 0, undo_listener_ = 0;
    uint64_t app_pause_listener_ = 0, app_quit_listener_ = 0;
    bool extras_added_ = false;
    bool started_ = false;       // a board has been started, so a resize has something to lay out
    engine::Vec2 laid_out_for_;  // the screen size of the last layout, pixels
    std::shared_ptr<RewindSearch> rewind_search_;
    uint64_t rewind_routine_ = 0;
    bool rewinding_ = false;  // the history changes by our own undos, which must not drop the search
};

}  // namespace cardeloom
