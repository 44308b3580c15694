// The board controller of one game of Klondike: builds the table from a deal record, deals or restores it,
// saves it, lays it out for either hand, offers the piles drop candidates and the shared bookkeeping, and
// ends the game (SolitaireBoardEnd.cpp).
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "table/SolitaireStart.h"

namespace cardeloom {

class NormalStack;
class CollectStack;
class NextOpenStack;
class NextHideStack;
class NormalPoker;
class StepBufferSystem;
class IStepBuffer;
class DisableSystem;
class HintSystem;
class AutoHintSystem;
class AvailableSystem;
class TimingSystem;
class ScoreSystem;
class MovesSystem;
class AuxiliarySystem;
class ResurrectionSystem;
class TableAids;
class CollectSoundSystem;

// Raised by StartBoard when a deal record cannot be laid out: the board is left as it was.
class BoardLayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using SolitaireResultEvent = engine::Event<SolitaireResult>;

class SolitaireBoard : public engine::Component {
public:
    static constexpr float POKER_SIZE_X = 165.0f;
    static constexpr float POKER_SIZE_Y = 229.0f;

    SolitaireBoard();
    ~SolitaireBoard() override;

    engine::Event<bool> start_play_event;
    std::vector<NormalStack*> normal_stacks;
    std::vector<CollectStack*> collect_stacks;
    NextOpenStack* next_open_stack = nullptr;
    NextHideStack* next_hide_stack = nullptr;
    std::unique_ptr<StepBufferSystem> step_buffer_system;
    DisableSystem* disable_system = nullptr;
    // The aids' components, set by the aids when they attach (none without them).
    HintSystem* hint_system = nullptr;
    AutoHintSystem* auto_hint_system = nullptr;
    std::unique_ptr<AvailableSystem> available_system;
    TimingSystem* timing_system = nullptr;
    ScoreSystem* score_system = nullptr;
    MovesSystem* moves_system = nullptr;
    AuxiliarySystem* auxiliary_system = nullptr;
    ResurrectionSystem* resurrection_system = nullptr;
    // What the board tells the play aids; never null.
    std::unique_ptr<TableAids> aids;
    std::unique_ptr<CollectSoundSystem> collect_sound_system;
    SolitaireStart solitaire_start;
    bool solitaire_playing = false;
    bool solitaire_start_playing = false;
    bool solitaire_completed = false;
    engine::Handle<engine::Node> play_scene;
    engine::Handle<engine::Node> skip_animation_background;
    engine::Handle<engine::Node> skip_background;
    bool visable_level_completed = false;
    SolitaireResultEvent game_call_event;
    // Raised once per won game, when the win is certain and the saved board is cleared (the last card lands
    // on its foundation, or a forced win), with the result game_call_event later brings, so a quit during
    // the victory animation keeps the win.
    SolitaireResultEvent game_win_event;

    // Builds and starts a game. Raises BoardLayoutError (the board untouched) or StepBufferError when the
    // record cannot be played.
    void StartBoard(engine::Node* scene, const SolitaireStart& start,
                    std::function<void(SolitaireResult)> game_call = {});
    bool Available() const { return solitaire_playing && solitaire_start_playing; }
    void PlayerStart();
    void LevelCompletedByAllPokerOpen();
    void LevelCompletedByAllPokerCollect();
    void LevelFaild();
    void DebugLevelCompleted();
    void Resurrection();
    void LevelReplay();
    void SaveBoard();
    void UpdateRightHand();
    std::vector<NormalStack*> GetNormalStacks(const NormalPoker* normal_poker) const;
    std::vector<CollectStack*> GetCollectStacks(const NormalPoker* normal_poker) const;
    int GetLayer() const;
    std::vector<NormalPoker*> NextHandPokers() const;

    // The height a column's cards may take: from the column down to the top of the button bar, less a margin.
    float ColumnSafety() const;
    // The piles as plain card lists, as a saved board holds them (face-down column cards negative).
    SolitaireStart Layout() const;
    // One player action begins: a move and a step marker.
    void UserStep();
    void AppendBuffer(std::unique_ptr<IStepBuffer> step_buffer);
    // The undo button: takes back one action when the locks allow it.
    void PlayerUndo();
    // The finish of a game whose tableau is all face up; the panel's button and fast mode call it.
    void LevelCompleted();

    void Awake() override;
    std::string TypeName() const override { return "SolitaireBoard"; }

private:
    void FindParts();
    void ValidateLayout(const SolitaireStart& start) const;
    engine::Routine OpeningRunning();
    engine::Routine DealRunning();
    engine::Routine LayoutSizeRunning();
    engine::Routine LevelCompletedRunning();
    engine::Routine CollectCompletedRunning();
    engine::Routine DebugCompletedRunning();
    engine::Routine SlideButtonsRunning();
    engine::Routine VictoryRunning(bool level_debug);
    engine::Routine SkipRunning(bool level_debug);
    void SkipClick(bool level_debug);
    // Clears the saved board, fixes the result with its time bonus and raises game_win_event.
    void RecordWin(bool level_debug);
    void ShowPanel();
    void HidePanel();
    engine::Node* AddBlocker();
    void RemoveBlockers();
    std::vector<engine::Handle<NormalPoker>> running_pokers_;
    std::vector<engine::Handle<engine::Node>> blockers_;
    std::optional<SolitaireResult> win_result_;
};

}  // namespace cardeloom
