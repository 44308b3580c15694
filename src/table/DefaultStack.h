// The base of the four pile kinds: the card list (bottom first), the undo and replay primitives each kind
// implements, and the finger-following drag that the columns, foundations and waste share.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "table/NormalPoker.h"

namespace cardeloom {

class SolitaireBoard;

struct ReplayNormalPoker {
    NormalPoker* normal_poker = nullptr;
    bool available = false;  // the card lies face up
};

class DefaultStack : public engine::Component {
public:
    static constexpr float kDragThreshold = 20;  // screen pixels a finger moves before a drag is not a tap

    std::vector<NormalPoker*> current_pokers;  // bottom card first
    SolitaireBoard* solitaire_board = nullptr;
    std::string stack_guid;  // the pile's name in the board's locks

    // Gives the card this pile's taps and drags.
    virtual void BandingNormalPoker(NormalPoker* normal_poker) = 0;
    virtual void StepAppendPokers(const std::vector<NormalPoker*>& normal_pokers) = 0;
    // Takes the cards out of the list; a pile that lays its cards out again afterwards overrides it.
    virtual void StepRemovePokers(const std::vector<NormalPoker*>& normal_pokers);
    virtual void StepAppendPoker(NormalPoker* normal_poker) = 0;
    virtual void StepRemovePoker(NormalPoker* normal_poker) = 0;
    // Where a hint card under game_transform's parent flies to reach this pile, in that parent's units.
    // The base answer is the pile's origin, where a foundation and the stock keep every card.
    virtual engine::Vec3 HintPosition(engine::Node* game_transform) const;
    virtual void StartReplay(const std::vector<ReplayNormalPoker>& replay_pokers) = 0;

    // The drop anchor: the top card, or the pile itself when empty.
    engine::Node* Anchor() const;
    // The top card's number, 0 when empty.
    int TopNumber() const;
    // A new card of this number at the pile's origin, on top of the pile and bound to it (a fresh deal).
    NormalPoker* AddStartPoker(int number);
    NormalPoker* Top() const { return current_pokers.empty() ? nullptr : current_pokers.back(); }
    bool Contains(const NormalPoker* poker) const;
    // Takes the card out of the list; false when it was not there.
    bool Take(const NormalPoker* poker);

protected:
    // Moves the card under this pile keeping its place on screen.
    void Attach(NormalPoker* poker) const;
    // A point of this pile's units in the units of node's parent.
    engine::Vec3 InParentOf(const engine::Node* node, engine::Vec3 local) const;
    // The board's base drawing order for raised cards.
    int BaseLayer() const;
    // For the piles that keep every card at their origin (a foundation, the stock). face, when given, turns
    // each card as the pile shows it.
    // Undo: the cards fly back to the origin above the table, one drawing order each.
    void StepAppendAtOrigin(const std::vector<NormalPoker*>& pokers, void (NormalPoker::*face)());
    // Replay: the pile is laid again from the opening layout, bottom first.
    void ReplayAtOrigin(const std::vector<ReplayNormalPoker>& replay_pokers, void (NormalPoker::*face)());

    // The drag the columns, foundations and waste share, started by their OnDragStart with the pile locked:
    // a finger lifted before the threshold is a tap (OnTap); else the run follows the finger, and where it
    // lets go DropRun places it. A run no pile takes flies back (ReturnRun) and the pile unlocks after it.
    engine::Routine DragNormalPoker(engine::Handle<NormalPoker> normal_poker, int finger, engine::Vec2 press);
    virtual void OnTap(NormalPoker* poker);
    // The cards that move with poker: itself, unless the pile carries the cards on it too.
    virtual std::vector<engine::Handle<NormalPoker>> DragRun(NormalPoker* poker);
    // Places the dropped run (poker is its first card) on a pile that takes it, unlocking this pile; false
    // when none does.
    virtual bool DropRun(NormalPoker* poker, const std::vector<NormalPoker*>& cards);
    // Lays the run back on this pile.
    virtual void ReturnRun(const std::vector<NormalPoker*>& cards);

    // The drag's steps. press is where the finger went down (screen pixels); the engine reports a drag only
    // after a few pixels, so both steps measure from the press and the thresholds do not add up.
    // Waits for the finger to pass the threshold; *passed tells whether it did (false: the finger was
    // lifted first, or it is no touch at all).
    static engine::Routine WaitDragThreshold(int finger, engine::Vec2 press, bool* passed);
    // Lifts the run off its pile onto the board and keeps its bottom card under the point of the finger
    // that pressed it until the finger is lifted; the last placement is where it let go.
    static engine::Routine FollowFinger(engine::Handle<SolitaireBoard> board,
                                        std::vector<engine::Handle<NormalPoker>> run, int finger, engine::Vec2 press);
};

}  // namespace cardeloom
