// Desktop conventions on the play screen: a keyboard focus the arrows and Tab move between piles and cards,
// Enter to pick a run up and put it down, Space to send a card to its best place, shortcuts for undo, hint,
// new game and help; a double click sends a card to a foundation, a right click collects the safe cards, and
// the pointer marks the card it could move and lights the button under it.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/input/Keys.h"

namespace engine {
class Button;
}

namespace cardeloom {

class PlayScene;
class SolitaireBoard;
class DefaultStack;
class NormalPoker;

class DesktopPlay : public engine::Component {
public:
    static constexpr int kKeyFinger = 9;  // the finger id of the pointer actions keys are played as

    // The keys and what they do, one line each, for the help dialog and --help.
    static std::string ShortcutsText();
    // The short help with the keys and mouse conventions, over whatever is showing.
    static void ShowHelp();

    // What the focus is on: a card, or a pile's own node when it is empty (the stock always by its pile).
    engine::Node* focus() const { return focus_.get(); }
    engine::Node* picked() const { return picked_.get(); }
    // The node the focus frame is drawn around, for tests.
    engine::Node* FocusFrame() const { return focus_frame_.get(); }
    // Every place the focus can go now, in Tab order: columns left to right (each face-up card), waste,
    // stock, foundations.
    std::vector<engine::Node*> Targets() const;
    // The pile a target belongs to.
    static DefaultStack* PileOf(engine::Node* target);
    // True while a key's pointer action is being played.
    bool busy() const { return busy_; }

    void HandleKey(engine::KeyPress key);
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;
    std::string TypeName() const override { return "DesktopPlay"; }

private:
    PlayScene* Scene() const;
    SolitaireBoard* Board() const;
    // The table is on top and takes input: no dialog over it, the board playing.
    bool TableInFront() const;
    void MoveFocus(engine::Key key);
    void CycleFocus(bool backwards);
    void SetFocus(engine::Node* target);
    void Activate(bool pick);
    void ClickButton(const std::string& path);
    void AskNewGame();
    engine::Node* EnsureFrame(engine::Handle<engine::Node>& frame, const char* name, const char* sprite,
                              engine::Color color);
    void PlaceFrame(engine::Node* frame, engine::Node* target);
    engine::Vec2 PressPoint(engine::Node* target) const;
    engine::Vec2 AnchorPoint(DefaultStack* pile) const;
    // A press and release at a point, a frame apart.
    engine::Routine TapRunning(engine::Vec2 at);
    // Presses at from, drags past the thresholds and lets go at to, as the mouse would.
    engine::Routine DragRunning(engine::Vec2 from, engine::Vec2 to);

    // Mouse conventions (DesktopPlayMouse.cpp).
    void OnHover(engine::Node* over);
    void OnDoubleClick(engine::Node* hit);
    void OnSecondaryClick();
    static NormalPoker* CardAt(engine::Node* hit);
    bool CanMove(NormalPoker* poker) const;

    engine::Handle<engine::Node> focus_, picked_;
    engine::Handle<engine::Node> focus_frame_, pick_frame_, hover_frame_, hover_card_;
    engine::Handle<engine::Button> hover_button_;
    bool focus_visible_ = false;
    bool busy_ = false;
    uint64_t key_listener_ = 0, hover_listener_ = 0, double_listener_ = 0, secondary_listener_ = 0;
};

}  // namespace cardeloom
