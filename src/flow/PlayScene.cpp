// Setting up each game on the play screen: layout, the board, the greeting chain, pause saving, the back key.
#include "flow/PlayScene.h"

#include "assist/AutoHintSystem.h"
#include "assist/ReplayScene.h"
#include "data/GameData.h"
#include "engine/app/Application.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "flow/DesktopPlay.h"
#include "flow/ResurrectionScene.h"
#include "framework/LoaderHelper.h"
#include "framework/MyRunningHelper.h"
#include "framework/MySystemHelper.h"
#include "framework/PlatformHelper.h"
#include "framework/ScenesManager/MessageScene.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "framework/ScenesManager/ScreenSizeHelper.h"
#include "framework/Text.h"
#include "rewards/MyEffectHelper.h"
#include "rewards/RewardSteps.h"
#include "table/DisableSystem.h"
#include "table/SolitaireBoard.h"
#include "table/StepBufferSystem.h"
#include "table/TableLayout.h"
#include "tutorial/TutorialHelper.h"

namespace cardeloom {

using Corvinel::Helpers::MyRunningHelper;
using Corvinel::Localization::Text;
using Corvinel::ScenesManager::MessageScene;
using Corvinel::ScenesManager::MySceneManager;
using Corvinel::ScenesManager::SceneEffects;
using Corvinel::ScenesManager::ScreenSizeHelper;

namespace {
// Runs one game after another on the same table screen. StartPlay launches a routine that adds the
// extra buttons, places the blocks, stores the two result handlers and hands the start record to
// the board; wins and results then come back through listeners that read the stored handlers. When
// the board reports that play has begun, a queue of greeting steps runs, and its last step arms
// the listener that saves on pause. Coming back from a pause fires the play-begun event again,
// which reruns the greetings and rearms saving. Callbacks that may outlive the screen hold a
// handle to it and check that handle first.
constexpr const char* kBoard = "main_canvas/root/solitaire_board";

// Anchors a block to the top or bottom edge so its anchored y counts from that edge.
void Pin(engine::Node* n, float edge, float pivot_y, float y, float x = 0) {
    // Callers pass lookup results straight in, so a block absent from the layout is skipped.
    if (!n) return;
    // Both anchors are the same point, so the block keeps its own size and does not stretch with
    // the window. Edge 1 is the top, where y must be negative to move down; edge 0 is the bottom,
    // where positive y moves up.
    n->SetAnchors({0.5f, edge}, {0.5f, edge});
    n->SetPivot({0.5f, pivot_y});
    n->SetAnchoredPosition({x, y});
}
}  // namespace

void PlayScene::Awake() {
    BaseScene::Awake();
    if (!GetComponent<DesktopPlay>()) node()->AddComponent<DesktopPlay>();
    if (auto* app = engine::Application::Current()) {
        // These listeners capture the bare pointer, so the two tokens must be kept and handed back
        // in OnDestroy.
        app_pause_listener_ = app->pause_changed.AddListener([this](bool pause) { OnApplicationPause(pause); });
        app_quit_listener_ = app->quitting.AddListener([this] { OnApplicationQuit(); });
    }
}

// Undoes Awake: the application outlives this screen, and a listener left behind would call into a
// destroyed object at the next pause or quit.
void PlayScene::OnDestroy() {
    DropRewindSearch();
    if (auto* app = engine::Application::Current()) {
        app->pause_changed.RemoveListener(app_pause_listener_);
        app->quitting.RemoveListener(app_quit_listener_);
    }
    BaseScene::OnDestroy();
}

// Paths are relative to the board node, not to the screen, so "layout_buttons" here means the one
// beneath the table.
engine::Node* PlayScene::Find(const std::string& path) const { return node()->Find(std::string(kBoard) + "/" + path); }

SolitaireBoard* PlayScene::Board() const {
    engine::Node* n = node()->Find(kBoard);
    return n ? n->GetComponent<SolitaireBoard>() : nullptr;
}

// A missing board or a board without a gate counts as closed, so callers need no null check of
// their own. All three gate conditions must hold.
bool PlayScene::AcceptsInput() const {
    auto* board = Board();
    auto* gate = board ? board->disable_system : nullptr;
    return gate && gate->Available() && gate->AvailableUndo() && gate->AvailableDrag();
}

// Same as AcceptsInput but without the drag condition, so undo can stay open while dragging is
// blocked.
bool PlayScene::AcceptsUndo() const {
    auto* board = Board();
    auto* gate = board ? board->disable_system : nullptr;
    return gate && gate->Available() && gate->AvailableUndo();
}

// Stops a start still in progress, so two routines never set up the board at once. The new
// handlers are installed later inside the routine; until then the previous game's handlers stay in
// place.
void PlayScene::StartPlay(const SolitaireStart& solitaire_start, GameCall game_call, WinCall win_call) {
    StopRoutine(start_routine_);
    start_routine_ = StartRoutine(StartPlayRunning(solitaire_start, std::move(game_call), std::move(win_call)));
}

void PlayScene::AddExtras() {
    if (extras_added_) return;
    // Set before the prefab is loaded, so a failed load is logged once and not tried again on
    // later games.
    extras_added_ = true;
    // The screen's own buttons ride on the table: each top-level child of the extras prefab names the board
    // path it belongs under.
    auto prefab = Corvinel::Helpers::LoaderHelper::Get()->GetAsset<engine::Prefab>(kExtrasPrefab);
    engine::Node* holder = prefab ? engine::Instantiate(*prefab, node()) : nullptr;
    if (!holder) {
        engine::Log::Error("{} is not loaded; the play screen has only the table's buttons", kExtrasPrefab);
        return;
    }
    for (engine::Node* part : holder->children()) {
        // The name is split at its last slash: a part called "a/b/c" goes under the board's "a/b"
        // and is renamed "c". A name with no slash goes directly under the board.
        std::string name = part->name();
        size_t slash = name.rfind('/');
        engine::Node* parent = slash == std::string::npos ? node()->Find(kBoard) : Find(name.substr(0, slash));
        // A part with no parent to go to, or whose path is already taken, stays in the holder and
        // is destroyed with it below, so existing buttons are never doubled.
        if (!parent || Find(name)) continue;
        // The rename is what makes the part reachable through Find, which walks the path one node
        // name at a time.
        part->SetName(slash == std::string::npos ? name : name.substr(slash + 1));
        part->SetParent(parent, false);
    }
    engine::Destroy(holder);
}

void PlayScene::LayOut() {
    float top = ScreenSizeHelper::ScreenOffsetTop();
    float banner = ScreenSizeHelper::GetHeightInPixels();
    const engine::Screen& screen = engine::Screen::main();
    // Remembered so that Update can tell a resize from an unchanged window; without it the table
    // would be laid out again on every frame.
    laid_out_for_ = {float(screen.width), float(screen.height)};
    // A wide window has the table laid out across it by the board (TableLayout); the phone's places otherwise.
    if (!TableLayout::Landscape(screen.width, screen.height)) {
        // The safe-area offset pushes the block further down: an offset of 50 gives y = -70.
        Pin(Find("default_layouts"), 1, 1, -20 - top);
        Pin(Find("normal_pokers"), 1, 1, -400 - top);
        Pin(Find("collect_next_layouts"), 1, 0.5f, -260 - top);
        Pin(Find("layout_buttons"), 0, 0, banner);
        Pin(Find("layout_buttons_background"), 0, 0, banner);
    }
    // The hint's bar sits just above the button row, its stop button at the bar's right end.
    if (engine::Node* bar = Find("hint_background_ui")) Pin(bar, 0, 0, banner + 215, bar->anchoredPosition().x);
    // Only the height is forced; x is read back from the node so the button keeps its horizontal
    // place. With a banner height of 150 the bar and this button sit at 365, and the finish panel
    // at 720.
    if (engine::Node* stop = Find("stop_hint_button")) Pin(stop, 0, 0, banner + 215, stop->anchoredPosition().x);
    // The finish panel stands clear above the button row and the hint bar.
    Pin(Find("skip_background"), 0, 0.5f, banner + 570);
}

void PlayScene::Update() {
    BaseScene::Update();
    const engine::Screen& screen = engine::Screen::main();
    // Before a board has started there is nothing to settle, so size changes are ignored; the
    // start routine does its own layout.
    if (!started_ || (laid_out_for_.x == float(screen.width) && laid_out_for_.y == float(screen.height))) return;
    Relayout();
}

// Places the fixed blocks for the new size first, then lets the board redo its handedness and
// settle the cards. With no board it returns before the new size is recorded.
void PlayScene::Relayout() {
    SolitaireBoard* board = Board();
    if (!board) return;
    LayOut();
    board->UpdateRightHand();
    TableLayout::Settle(*board);
}

// The arguments are taken by value because the routine suspends and resumes after StartPlay has
// returned; references could be dangling by then.
engine::Routine PlayScene::StartPlayRunning(SolitaireStart solitaire_start, GameCall game_call, WinCall win_call) {
    AddExtras();
    co_await engine::EndOfFrame();
    LayOut();
    SolitaireBoard* board = Board();
    if (!board) {
        engine::Log::Error("the play screen has no board at {}", kBoard);
        co_return;
    }
    // Stored before the board starts, because the listeners below look the handlers up when they
    // fire and do not capture them.
    game_call_ = std::move(game_call);
    win_call_ = std::move(win_call);
    current_start_ = solitaire_start;
    started_ = true;
    // A search left from the previous game describes a table that is about to be replaced.
    DropRewindSearch();
    engine::Handle<PlayScene> self(this);
    // The board is reused between games. Without clearing, each start would add one more listener
    // and a single win would be counted several times.
    board->game_win_event.RemoveAllListeners();
    board->game_win_event.AddListener([self](SolitaireResult r) {
        if (self && self->win_call_) self->win_call_(r);
    });
    try {
        board->StartBoard(node(), solitaire_start, [self](SolitaireResult r) {
            if (self) self->OnBoardResult(r);
        });
    } catch (const std::exception& e) {
        // Only a saved game can fail to lay out; a fresh deal always fits the table.
        // The record still holds the text as it was saved, which is what is kept aside.
        if (solitaire_start.reverse_clone_data) {
            std::string saved = GameData::Get().string_play_data;
            // If the stored record is empty, the start record is serialized instead, so there is
            // still text to keep. The routine then ends without wiring anything for the board that
            // failed.
            MySolitaireHelper::SavedBoardFailed(saved.empty() ? solitaire_start.ToJsonString() : saved, e.what());
        } else engine::Log::Error("a new deal could not be laid out: {}", e.what());
        co_return;
    }

    WireButtons(solitaire_start);

    board->start_play_event.RemoveAllListeners();
    // Drops the previous game's pause listener. Saving is armed again by ListenResume once the new
    // greeting chain has run through.
    resume_event.RemoveAllListeners();
    resume_listener_ = 0;
    // The flag is false for a new deal and true when ListenResume fires this event after a pause,
    // which is how the greeting knows to leave out the tutorial.
    start_play_listener_ = board->start_play_event.AddListener([self](bool restored) {
        if (self) self->StartGreeting(restored);
    });

    if (engine::Node* bonus = Find("default_layouts/btn_daily_bonus")) {
        if (!GameData::Get().daily_reward_collect) AddRedDot(bonus, {40, 30}, 0.8f);
        else RemoveRedDot(bonus);
    }
    if (engine::Node* magic = Find("layout_buttons/booster_magic"))
        magic->SetActive(GameData::Get().booster_magic_available);
    if (engine::Node* icon = Find("layout_buttons/btn_pause/icon")) {
        GameData& g = GameData::Get();
        std::string today = MySolitaireHelper::DateKey(Corvinel::Helpers::MySystemHelper::Now());
        // A win counts whether it was made on the day or recorded as expired, so both lists are
        // searched. The lookup works only while stored keys have the same unpadded form as
        // DateKey.
        bool won_today =
            std::find(g.daily_challenges.begin(), g.daily_challenges.end(), today) != g.daily_challenges.end() ||
            std::find(g.daily_challenges_expired.begin(), g.daily_challenges_expired.end(), today) !=
                g.daily_challenges_expired.end();
        // The dot points to today's unplayed or unwon challenge, so it is left off while a
        // challenge is already being played.
        if (!solitaire_start.daily_challenges && !won_today) AddRedDot(icon, {55, 20}, 0.8f);
        else RemoveRedDot(icon);
    }
    if (board->step_buffer_system) {
        undo_listener_ = board->step_buffer_system->on_changed.AddListener([self] {
            if (self) self->UpdateUndoButton();
        });
    }
    // The listener above reacts only to later changes, so the button's first state is set here.
    UpdateUndoButton();

    StartVideoButton();
    StartWheelButton();
    OnEscClick = [self] {
        if (self) self->QuitConfirmation();
    };
    const engine::Screen& screen = engine::Screen::main();
    engine::Log::Warning("Screen.height = {0}.", screen.height);
    engine::Log::Warning("Screen.safeArea = {0} {1} {2} {3}.", screen.safeArea.x, screen.safeArea.y,
                         screen.safeArea.width, screen.safeArea.height);
    engine::Log::Warning("Screen.safeArea.yMax = {0}.", screen.safeArea.y + screen.safeArea.height);
    engine::Log::Warning("Screen.safeArea.yMin = {0}.", screen.safeArea.y);
    engine::Log::Warning("HeightInPixels = {0}.", ScreenSizeHelper::GetHeightInPixels());
}

// A completed game goes straight to the handler. A stuck one first passes through up to two
// dialogs: accepting the first revives the board and the game goes on without the handler being
// called; declining opens the replay dialog, whose callback passes the result on.
void PlayScene::OnBoardResult(const SolitaireResult& result) {
    SolitaireBoard* board = Board();
    if (result.level_completed) {
        if (game_call_) game_call_(board, result);
        return;
    }
    // Kept in the game data, so the booster button also shows in later games, where the start
    // routine reads this flag.
    GameData::Get().booster_magic_available = true;
    if (engine::Node* magic = Find("layout_buttons/booster_magic")) magic->SetActive(true);
    engine::Handle<PlayScene> self(this);
    auto* offer = MySceneManager::GetDefault()->Popup<ResurrectionScene>("resurrection_scene.prefab",
                                                                         SceneEffects::DownFadeInEffect, {}, {}, 0.8f);
    if (!offer) {
        // Without the wand dialog the stuck game still ends: the result handler deals the next one.
        engine::Log::Error("resurrection_scene.prefab is not loaded; the stuck game goes to the result handler");
        if (game_call_) game_call_(board, result);
        return;
    }
    StopRoutine(rewind_routine_);
    // Started while the first dialog is still open, so the search can already be under way when
    // the replay dialog is attached to it.
    rewind_routine_ = StartRoutine(
        RewindSearchRunning(engine::Handle<SolitaireBoard>(board), engine::Handle<ResurrectionScene>(offer)));
    // The result is copied into the callback because the reference parameter is gone by the time
    // the player answers.
    offer->StartResurrection([self, result](bool accepted) {
        if (!self) return;
        SolitaireBoard* b = self->Board();
        if (accepted) {
            if (b) b->Resurrection();
            return;
        }
        auto* replay = MySceneManager::GetDefault()->Popup<ReplayScene>("replay_scene.prefab",
                                                                        SceneEffects::DownFadeInEffect, {}, {}, 0.8f);
        // Shared by the dialog and by its fallback: if the replay dialog cannot be opened, the
        // function is called directly so the stuck game still ends.
        auto new_game = [self, result] {
            if (self && self->game_call_) self->game_call_(self->Board(), result);
        };
        if (replay) self->AttachRewindOffer(replay);
        if (replay) replay->StartReplay(new_game);
        else new_game();
    });
}

void PlayScene::StartGreeting(bool restored) {
    DailyMissionHelper::NewDailyMission();
    if (engine::Node* bonus = Find("default_layouts/btn_daily_bonus"))
        if (DailyBonusHelper::Available() && DailyBonusHelper::HasDailyBonus()) AddRedDot(bonus, {40, 30}, 0.8f);
    engine::Handle<PlayScene> self(this);
    // The queue is shared and static. Steps left from an interrupted greeting would otherwise run
    // ahead of the new ones. Each step must call next to let the following one start.
    MyRunningHelper::running_methods.clear();
    // Only a fresh deal with a play count of 0 or 1 queues the tutorial; a resumed game never
    // does.
    if (!restored && GameData::Get().play_number <= 1)
        MyRunningHelper::AppendRunning([](std::function<void()> next) { TutorialHelper::ViewTutorialScene(next); });
    // The bonus dialog opens only when both the screen and the board are free; otherwise next is
    // called at once so the chain does not stall.
    MyRunningHelper::AppendRunning([self](std::function<void()> next) {
        SolitaireBoard* board = self ? self->Board() : nullptr;
        if (self && board && DailyBonusHelper::HasDailyAppStart() && self->Available() && board->Available())
            DailyBonusHelper::DailyAppStart(next);
        else next();
    });
    MyRunningHelper::AppendRunning([self](std::function<void()> next) {
        // Returning without next ends the chain here, which is right because the remaining steps
        // need the screen.
        if (!self) return;
        const SolitaireStart& s = self->current_start_;
        engine::Node* from = self->Find("layout_buttons/message_pointer");
        if (s.daily_challenges) {
            std::string text = Text("play_mode_daily_challenge") + " " + ChallengeDateText(s.daily_challenge_date);
            MyEffectHelper::CreateMessage(self.get(), from, text,
                                          "Assets/Builds/common/textures/play_start/Daily Challenge.png", 80, 80, next);
        } else {
            MyEffectHelper::CreateMessage(self.get(), from, Text("play_mode_normal"),
                                          "Assets/Builds/common/textures/play_start/New Game.png", 100, 100, next);
        }
    });
    MyRunningHelper::AppendRunning([self](std::function<void()> next) {
        GameData& g = GameData::Get();
        if (!self) return;
        // The mission introduction appears once, from the second game on: a count of 1 passes over
        // it, a count of 2 with the flag unset shows it.
        if (g.play_number < 2 || g.daily_mission_view) {
            self->DelayDo(engine::Wait(0.01), next);
            return;
        }
        // Set before the effect starts, so a greeting restarted halfway through does not show it
        // again.
        g.daily_mission_view = true;
        RemoveRedDot(self->Find("layout_buttons/btn_daily_mission/icon"));
        MyEffectHelper::CreateDailyMission(self.get(), self->Find("layout_buttons/message_pointer"),
                                           self->Find("layout_buttons/btn_daily_mission"), next);
    });
    // The last step ignores next and arms pause handling after a short delay.
    MyRunningHelper::AppendRunning([self](std::function<void()>) {
        if (self)
            self->DelayDo(engine::Wait(0.01), [self] {
                if (self) self->ListenResume();
            });
    });
    MyRunningHelper::StartRunning();
}

// A pause saves and leaves the listener in place, so several pauses in a row each save. A resume
// removes it before firing the play-begun event, so another resume during the rerun greetings
// cannot start them twice; the end of that greeting calls this method again.
void PlayScene::ListenResume() {
    resume_event.RemoveAllListeners();
    engine::Handle<PlayScene> self(this);
    resume_listener_ = resume_event.AddListener([self](bool pause) {
        if (!self) return;
        SolitaireBoard* board = self->Board();
        if (pause) {
            if (board) board->SaveBoard();
            // The record is committed after the board is in it, whichever listener ran first.
            GameData::FlushAndCommit();
            return;
        }
        self->resume_event.RemoveAllListeners();
        self->resume_listener_ = 0;
        if (board) board->start_play_event.Invoke(true);
    });
}

void PlayScene::OnApplicationPause(bool pause) { resume_event.Invoke(pause); }
// Quitting is sent as a pause, so it takes the same save path.
void PlayScene::OnApplicationQuit() { resume_event.Invoke(true); }

// Asks before leaving; if the dialog cannot be opened, nothing happens and the game stays open.
void PlayScene::QuitConfirmation() {
    auto* message = MySceneManager::GetDefault()->Popup<MessageScene>("message_cancel_scene.prefab",
                                                                      SceneEffects::DownFadeInEffect, {}, {}, 0.8f);
    if (!message) return;
    engine::Handle<PlayScene> self(this);
    message->StartMessage(Text("quit_game_title"), Text("quit_game_message"), Text("btn_sure"), [self](bool sure) {
        // The dialog closes on either answer. A confirmed quit then waits half a second, and is
        // dropped if the screen has gone by the time of the answer.
        MySceneManager::GetDefault()->Close(SceneEffects::DownFadeOutEffect, {}, {}, 0.8f);
        if (self && sure)
            self->DelayDo(engine::Wait(0.5), [] { Corvinel::Platform::PlatformHelper::ApplicationQuit(); });
    });
}

}  // namespace cardeloom
