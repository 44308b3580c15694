// Keyboard play. Every move a key makes is played as a pointer action at the cards' drawn places (a tap, or a
// drag from the picked run to the chosen pile), so keys obey exactly the rules, locks and dialogs a mouse does.
#include "flow/DesktopPlay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/GameData.h"
#include "engine/core/Pacing.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "flow/MySolitaireHelper.h"
#include "flow/PlayScene.h"
#include "framework/ScenesManager/MessageScene.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "framework/Text.h"
#include "table/CollectStack.h"
#include "table/NextHideStack.h"
#include "table/NextOpenStack.h"
#include "table/NormalPoker.h"
#include "table/NormalStack.h"
#include "table/SolitaireBoard.h"
#include "table/TableAssets.h"

namespace cardeloom {

using Corvinel::ScenesManager::MessageScene;
using Corvinel::ScenesManager::MySceneManager;
using Corvinel::ScenesManager::SceneEffects;
using engine::Key;
using engine::Node;
using engine::Vec2;

namespace {
// Lets the table be played from the keyboard and draws frames around the focused, picked and
// hovered cards. Awake subscribes to the input events; HandleKey sends each key to a focus move, a
// button click, a dialog or Activate. Activate turns the focused place into a tap or drag routine
// that feeds pointer events to the dispatcher over several frames, with busy_ holding off a second
// action meanwhile. focus_, picked_ and hover_card_ are handles, and LateUpdate redraws the frames
// from them each frame.
constexpr const char* kUi = "assets/builds/common/textures/ui/";
using Corvinel::Localization::Text;
Vec2 Flat(engine::Vec3 v) { return {v.x, v.y}; }
}  // namespace

std::string DesktopPlay::ShortcutsText() {
    return "  Arrows, Tab       move the focus between piles and cards\n"
           "  Enter             pick up the focused cards, then put them down on the focused pile\n"
           "  Space             send the focused card to its best place (on the stock: draw)\n"
           "  Ctrl+Z, U         undo\n"
           "  H                 hint\n"
           "  N, F2             new game (asks first when a game is in progress)\n"
           "  F1                these keys\n"
           "  F11, Alt+Enter    fullscreen\n"
           "  Escape            back: close the dialog, or ask before leaving\n"
           "  Enter, Space      in a question: yes (Escape: no)\n"
           "  Double-click      send a card to its foundation\n"
           "  Right-click       collect every card that is safe to collect\n";
}

// Keeps the listener ids so that OnDestroy can remove exactly these four. The closures hold a
// handle and test it, so an event arriving after this component is gone does nothing.
void DesktopPlay::Awake() {
    auto* input = engine::EventSystem::current();
    if (!input) return;
    engine::Handle<DesktopPlay> self(this);
    key_listener_ = input->onKey.AddListener([self](engine::KeyPress k) {
        if (self) self->HandleKey(k);
    });
    hover_listener_ = input->onHoverChanged.AddListener([self](Node* over) {
        if (self) self->OnHover(over);
    });
    double_listener_ = input->onDoubleClick.AddListener([self](Vec2, Node* hit) {
        if (self) self->OnDoubleClick(hit);
    });
    secondary_listener_ = input->onSecondaryClick.AddListener([self](Vec2, Node*) {
        if (self) self->OnSecondaryClick();
    });
}

void DesktopPlay::OnDisable() {
    // A key's pointer action stopped half-way must not leave the keys waiting for it.
    busy_ = false;
    // Forgets the picked cards, so the next Enter after a pause starts a new pick instead of
    // dropping the old one.
    picked_ = {};
}

void DesktopPlay::OnDestroy() {
    if (auto* input = engine::EventSystem::current()) {
        input->onKey.RemoveListener(key_listener_);
        input->onHoverChanged.RemoveListener(hover_listener_);
        input->onDoubleClick.RemoveListener(double_listener_);
        input->onSecondaryClick.RemoveListener(secondary_listener_);
    }
}

PlayScene* DesktopPlay::Scene() const { return GetComponent<PlayScene>(); }
SolitaireBoard* DesktopPlay::Board() const { return Scene() ? Scene()->Board() : nullptr; }

// True only when scene and board both accept input, the play scene is the top one, and the front
// manager shows nothing over it.
bool DesktopPlay::TableInFront() const {
    PlayScene* scene = Scene();
    SolitaireBoard* board = Board();
    if (!scene || !board || !board->Available() || !scene->Available()) return false;
    if (MySceneManager::GetDefault()->GetTopScene() != scene) return false;
    return MySceneManager::GetFront()->GetScenes().empty();
}

// Accepts a pile's node or a card directly under it, looking one level up and no further. A card
// whose parent is not a pile gives null, so callers must check.
DefaultStack* DesktopPlay::PileOf(Node* target) {
    if (!target) return nullptr;
    if (auto* pile = target->GetComponent<DefaultStack>()) return pile;
    return target->parent() ? target->parent()->GetComponent<DefaultStack>() : nullptr;
}

// Lists the places the focus can rest on: columns first, then the open pile, the stock and the
// foundations. CycleFocus takes its Tab order from this, and MoveFocus relies on a column's cards
// being listed in pile order.
std::vector<Node*> DesktopPlay::Targets() const {
    std::vector<Node*> out;
    SolitaireBoard* board = Board();
    if (!board) return out;
    // A top card counts only while it is a child of the pile; when it hangs under another parent,
    // the pile's own node stands in.
    auto top_or_pile = [&](DefaultStack* pile) {
        NormalPoker* top = pile->Top();
        out.push_back(top && top->node()->parent() == pile->node() ? top->node() : pile->node());
    };
    for (auto* column : board->normal_stacks) {
        size_t before = out.size();
        // Each face-up card is a target of its own, so a run can be picked from its middle as well
        // as its end.
        for (auto* p : column->current_pokers)
            if (p->poker_opening && p->node()->parent() == column->node()) out.push_back(p->node());
        // A column that added no card adds itself, so an empty column can still be focused and
        // receive cards.
        if (out.size() == before) out.push_back(column->node());
    }
    top_or_pile(board->next_open_stack);
    // The stock is offered as a pile, never as a card, so both Enter and Space tap it.
    out.push_back(board->next_hide_stack->node());
    for (auto* f : board->collect_stacks) top_or_pile(f);
    return out;
}

void DesktopPlay::HandleKey(engine::KeyPress k) {
    // A question over the table (a new game, leaving, the keys help) is answered yes with Enter or Space,
    // as Escape answers no.
    if ((k.key == Key::Enter || k.key == Key::Space) && !k.alt) {
        // The cast gives null when the top scene is no message or there is none, and the key then
        // falls through to the table.
        auto* question = dynamic_cast<MessageScene*>(MySceneManager::GetDefault()->GetTopScene());
        Node* sure =
            question && question->Available() ? question->node()->Find("main_canvas/root/sure_button") : nullptr;
        auto* button = sure ? sure->GetComponent<engine::Button>() : nullptr;
        if (button && sure->activeInHierarchy() && button->IsInteractable() &&
            MySceneManager::GetFront()->GetScenes().empty()) {
            // Returning here keeps the same key press from also acting on the table once the
            // dialog is answered.
            button->onClick.Invoke();
            return;
        }
    }
    // The keys below act on the table, so they are ignored while anything covers it.
    if (!TableInFront()) return;
    bool ctrl_only = k.ctrl && !k.alt;
    switch (k.key) {
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down: MoveFocus(k.key); break;
        case Key::Tab: CycleFocus(k.shift); break;
        case Key::Enter: Activate(true); break;
        case Key::Space: Activate(false); break;
        case Key::Z:
            if (ctrl_only) ClickButton("layout_buttons/btn_undo");
            break;
        case Key::U: ClickButton("layout_buttons/btn_undo"); break;
        case Key::H: ClickButton("layout_buttons/btn_hint"); break;
        case Key::N:
        case Key::F2: AskNewGame(); break;
        case Key::F1: ShowHelp(); break;
        default: break;
    }
}

// Null clears the focus and hides its frame. The redraw is requested so that LateUpdate gets to
// show the change.
void DesktopPlay::SetFocus(Node* target) {
    focus_ = engine::Handle<Node>(target);
    focus_visible_ = target != nullptr;
    engine::Pacing::RequestRedraw();
}

// Scores the targets lying in the arrow's direction and focuses the cheapest. When the focus is
// missing, hidden or no longer a target, the key merely shows it.
void DesktopPlay::MoveFocus(Key key) {
    auto targets = Targets();
    if (targets.empty()) return;
    Node* from = focus_.get();
    if (!from || std::find(targets.begin(), targets.end(), from) == targets.end() || !focus_visible_) {
        // The first key only shows where the focus is: the first column's exposed card.
        Node* start = targets.front();
        // The loop keeps the last match, and the first column's targets run from its top down, so
        // the result is its lowest card.
        for (Node* t : targets)
            if (PileOf(t) == Board()->normal_stacks.front()) start = t;
        SetFocus(start);
        return;
    }
    Vec2 dir = key == Key::Left    ? Vec2{-1, 0}
               : key == Key::Right ? Vec2{1, 0}
               : key == Key::Up    ? Vec2{0, 1}
                                   : Vec2{0, -1};
    // Measures between press points rather than centres, so overlapping cards in a column are
    // compared by the strips that show.
    Vec2 at = PressPoint(from);
    Node* best = nullptr;
    float best_cost = std::numeric_limits<float>::max();
    for (Node* t : targets) {
        if (t == from) continue;
        Vec2 d = PressPoint(t) - at;
        float along = d.x * dir.x + d.y * dir.y;
        // Leaves out what lies behind or level with the focus, with one unit of slack for tiny
        // differences in position.
        if (along <= 1) continue;
        // The distance off the axis, counted three times in the cost: a place 100 ahead and 50
        // aside costs 250 and loses to one 200 straight ahead, which costs 200.
        float across = std::abs(d.x * dir.y - d.y * dir.x);
        // Straight ahead wins over a nearer place off to the side.
        float cost = along + 3 * across;
        if (cost < best_cost) best_cost = cost, best = t;
    }
    // With nothing in that direction the focus stays put; arrows do not wrap round as Tab does.
    if (best) SetFocus(best);
}

void DesktopPlay::CycleFocus(bool backwards) {
    auto targets = Targets();
    if (targets.empty()) return;
    // Tab walks the piles, landing on each pile's exposed card (or its first face-up card in a column).
    std::vector<Node*> piles;
    for (Node* t : targets) {
        bool seen = false;
        for (Node* p : piles) seen = seen || PileOf(p) == PileOf(t);
        // Keeps the first target of each pile, so a column with five face-up cards is still one
        // stop.
        if (!seen) piles.push_back(t);
    }
    int n = int(piles.size()), current = -1;
    for (int i = 0; i < n; ++i)
        if (focus_ && PileOf(piles[i]) == PileOf(focus_.get())) current = i;
    // Going back adds n - 1 instead of subtracting 1, which keeps the remainder from turning
    // negative: with 13 piles, from 0 it gives 12 % 13 = 12. Without a current pile the walk
    // starts at 0.
    int next = current < 0 ? 0 : (current + (backwards ? n - 1 : 1)) % n;
    if (NormalStack* column = dynamic_cast<NormalStack*>(PileOf(piles[next])); column && column->Top())
        SetFocus(column->Top()->node());
    else SetFocus(piles[next]);
}

// Handles Enter (pick is true) and Space (false). The checks run in a fixed order: the finish
// panel, a hidden focus, cards already held, a new pick, and last a plain tap.
void DesktopPlay::Activate(bool pick) {
    SolitaireBoard* board = Board();
    // The tap and drag routines share one finger id, so a second action started during the first
    // would mix their presses and releases.
    if (busy_ || !board) return;
    // The finish panel takes the key first: it is what the player is asked.
    if (board->skip_background && board->skip_background->activeInHierarchy()) {
        ClickButton("skip_background/btn_skip");
        return;
    }
    Node* target = focus_.get();
    if (!target || !focus_visible_) {
        // The first press only brings the focus into view. The direction is of no account here,
        // since MoveFocus goes to its starting card in this case.
        MoveFocus(Key::Down);
        return;
    }
    DefaultStack* pile = PileOf(target);
    if (Node* held = picked_.get()) {
        // Cleared before the checks, so the pick ends whether the cards are dropped, put back or
        // have lost their pile. Space puts held cards down just as Enter does.
        picked_ = {};
        DefaultStack* from = PileOf(held);
        if (!pile || pile == from || !from) return;  // putting it back where it lies
        Vec2 press = PressPoint(held), card = Flat(held->position());
        // The focus goes with the cards, wherever the drop sends them.
        SetFocus(held);
        // Adding press - card keeps the pointer's offset from the card's centre, so the centre and
        // not the pointer lands on the anchor. If the press point lies 86 above the centre, the
        // drag ends 86 above the anchor.
        StartRoutine(DragRunning(press, AnchorPoint(pile) + (press - card)));
        return;
    }
    auto* poker = target->GetComponent<NormalPoker>();
    // Face-down cards, empty piles and the stock cannot be picked, so Enter on them becomes a tap.
    bool pickable = poker && poker->poker_opening && !dynamic_cast<NextHideStack*>(pile);
    if (pick && pickable) {
        picked_ = engine::Handle<Node>(target);
        engine::Pacing::RequestRedraw();
        return;
    }
    StartRoutine(TapRunning(PressPoint(target)));
}

// Calls the button's own click handler, after checking that it is visible and enabled, so a key
// cannot press a button the mouse could not.
void DesktopPlay::ClickButton(const std::string& path) {
    SolitaireBoard* board = Board();
    Node* n = board ? board->node()->Find(path) : nullptr;
    auto* button = n ? n->GetComponent<engine::Button>() : nullptr;
    if (!button || !n->activeInHierarchy() || !button->IsInteractable()) return;
    button->onClick.Invoke();
}

void DesktopPlay::AskNewGame() {
    SolitaireBoard* board = Board();
    if (!board) return;
    // Captures nothing, so the dialog's callback can hold a copy and run it even when this
    // component is gone.
    auto deal = [] { MySolitaireHelper::ShowInterstitialAd([] { MySolitaireHelper::PlayNormalSoltaireLevel(); }); };
    // Before the player has started there is no progress to lose, so the deal goes ahead without a
    // question.
    if (!board->solitaire_start.player_start) {
        deal();
        return;
    }
    auto* message = MySceneManager::GetDefault()->Popup<MessageScene>("message_cancel_scene.prefab",
                                                                      SceneEffects::DownFadeInEffect, {}, {}, 0.8f);
    if (!message) return;
    message->StartMessage(Text("start_new_game_title"), Text("start_new_game_message"), Text("btn_new_game"),
                          [deal](bool sure) {
                              // The question is closed on either answer, and before dealing, so it
                              // does not stay open over the new game.
                              MySceneManager::GetDefault()->Close(SceneEffects::DownFadeOutEffect, {}, {}, 0.8f);
                              if (sure) deal();
                          });
}

void DesktopPlay::ShowHelp() {
    auto* message = MySceneManager::GetDefault()->Popup<MessageScene>("message_scene.prefab",
                                                                      SceneEffects::DownFadeInEffect, {}, {}, 0.8f);
    if (!message) return;
    message->StartMessage(Text("keys_help_title"), Text("keys_help_message"), [](bool) {
        MySceneManager::GetDefault()->Close(SceneEffects::DownFadeOutEffect, {}, {}, 0.8f);
    });
    // The list is longer than a message: the same dialog, taller, with the lines set flush left.
    Node* root = message->node()->Find("main_canvas/root");
    // Skips parts the dialog does not have, so a different prefab layout leaves the help readable,
    // merely at its usual size.
    auto resize = [root](const char* path, Vec2 size, Vec2 pos) {
        if (Node* n = root ? root->Find(path) : nullptr) {
            n->SetSizeDelta(size);
            n->SetAnchoredPosition(pos);
        }
    };
    resize("panel", {920, 1120}, {0, 20});
    resize("title_background", {860, 150}, {0, 550});
    resize("message_background", {840, 700}, {0, 60});
    resize("sure_button", {440, 140}, {0, -410});
    if (Node* n = root ? root->Find("message_background/message_label") : nullptr)
        if (auto* label = n->GetComponent<engine::Label>()) {
            label->fontSize = 44;
            label->alignment = engine::TextAnchor::MiddleLeft;
        }
}

Vec2 DesktopPlay::PressPoint(Node* target) const {
    // On a card, the strip along its top edge, which shows even when cards lie on it.
    if (target->GetComponent<NormalPoker>())
        return Flat(target->TransformPoint({0, SolitaireBoard::POKER_SIZE_Y / 2 - 14, 0}));
    return Flat(target->position());
}

// Where a dropped card should be aimed: the top card lying in the pile, or the pile itself when it
// is empty or its top card is under another parent.
Vec2 DesktopPlay::AnchorPoint(DefaultStack* pile) const {
    NormalPoker* top = pile->Top();
    return Flat(top && top->node()->parent() == pile->node() ? top->node()->position() : pile->node()->position());
}

namespace {
// The dispatcher is looked up again after every wait: no pointer is kept across a frame.
void Send(void (engine::EventSystem::*what)(int, Vec2), Vec2 at) {
    // The event is simply dropped when there is no dispatcher, and the routine calling this still
    // runs to its end.
    if (auto* input = engine::EventSystem::current()) (input->*what)(DesktopPlay::kKeyFinger, at);
}
}  // namespace

// Press and release go out in separate frames, as a real tap would. busy_ is cleared one frame
// after the release; OnDisable clears it if the routine is cut short.
engine::Routine DesktopPlay::TapRunning(Vec2 at) {
    busy_ = true;
    Send(&engine::EventSystem::PointerDown, at);
    co_await engine::NextFrame();
    Send(&engine::EventSystem::PointerUp, at);
    co_await engine::NextFrame();
    busy_ = false;
}

engine::Routine DesktopPlay::DragRunning(Vec2 from, Vec2 to) {
    busy_ = true;
    Send(&engine::EventSystem::PointerDown, from);
    co_await engine::NextFrame();
    // Past both drag thresholds first, then to the pile, then let go there.
    Vec2 d = to - from;
    // At least 1, so a drag of no length does not divide by zero.
    float len = std::max(1.f, std::sqrt(d.x * d.x + d.y * d.y));
    // The first step covers at most 60 units. For a drag of (300, 400) the length is 500 and the
    // factor 0.12, giving a step of (36, 48), which is 60 long; a shorter drag goes all the way at
    // once.
    Send(&engine::EventSystem::PointerMove, from + d * (std::min(len, 60.f) / len));
    co_await engine::NextFrame();
    Send(&engine::EventSystem::PointerMove, to);
    co_await engine::NextFrame();
    // Repeats the same place, so the pointer rests there for another frame before it lets go.
    Send(&engine::EventSystem::PointerMove, to);
    co_await engine::NextFrame();
    Send(&engine::EventSystem::PointerUp, to);
    co_await engine::NextFrame();
    busy_ = false;
}

// Makes the frame on first use and again once its handle is empty. The frame is a child of the
// board's node, so it belongs to that board and shares its coordinates.
Node* DesktopPlay::EnsureFrame(engine::Handle<Node>& frame, const char* name, const char* sprite, engine::Color color) {
    SolitaireBoard* board = Board();
    if (!board) return nullptr;
    if (!frame) {
        Node* n = board->node()->CreateChild(name);
        auto* image = n->AddComponent<engine::Image>();
        // The frame lies over the cards, so it must not take pointer hits; otherwise it would
        // catch the presses meant for the card beneath, including those sent by the keys.
        image->raycastTarget = false;
        image->sprite = TableAssets::GetSprite(std::string(kUi) + sprite);
        image->type = engine::ImageType::Sliced;
        image->fillCenter = false;
        // Without the sprite the tint is kept but drawn at 0.35 opacity, so the card can still be
        // seen through it.
        image->color = image->sprite ? color : engine::Color{color.r, color.g, color.b, 0.35f};
        frame = engine::Handle<Node>(n);
    }
    // Drawn over the table's cards; raised cards in flight still pass over it.
    if (frame->parent()->children().back() != frame.get()) frame->SetAsLastSibling();
    return frame.get();
}

// Fits the frame round the target, or hides it when there is no target or the target is not
// active.
void DesktopPlay::PlaceFrame(Node* frame, Node* target) {
    SolitaireBoard* board = Board();
    if (!frame || !board) return;
    if (!target || !target->activeInHierarchy()) {
        frame->SetActive(false);
        return;
    }
    frame->SetActive(true);
    // Around the card and everything lying on it, which is what would move with it.
    Node* last = target;
    if (auto* column = dynamic_cast<NormalStack*>(PileOf(target)); column && target->GetComponent<NormalPoker>())
        if (NormalPoker* top = column->Top(); top && top->node()->parent() == column->node()) last = top->node();
    // Both points are brought into the board's space because the frame is positioned there; world
    // distances would be off if the board were scaled.
    engine::Vec3 a = board->node()->InverseTransformPoint(target->position());
    engine::Vec3 b = board->node()->InverseTransformPoint(last->position());
    const float pad = 10, w = SolitaireBoard::POKER_SIZE_X + 2 * pad, h = SolitaireBoard::POKER_SIZE_Y + 2 * pad;
    frame->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // With the pivot at the top middle the frame grows downwards, so extra height covers the cards
    // lying below the target.
    frame->SetPivot({0.5f, 1});
    // A single card gives height h. If the column's last card lies 120 lower, the height is h +
    // 120, and both ends keep the same padding.
    frame->SetSizeDelta({w, h + std::abs(a.y - b.y)});
    // h already includes the padding at both ends, so half of it above the card's centre is 10
    // units over the card's top edge.
    frame->SetAnchoredPosition({a.x, a.y + h / 2});
}

// Decides each frame what the three frames surround. A frame is not created until it is first
// needed; after that PlaceFrame is called even with a null target, which is what hides it.
void DesktopPlay::LateUpdate() {
    if (!Board()) return;
    // While a key's tap or drag is running, the frames stay as long as the board is available,
    // even if the table does not count as in front.
    bool front = TableInFront() || (Board()->Available() && busy_);
    Node* focus = focus_visible_ && front ? focus_.get() : nullptr;
    if (focus || focus_frame_)
        PlaceFrame(EnsureFrame(focus_frame_, "keyboard_focus", "focus_frame.png", engine::Color::White()), focus);
    Node* held = front ? picked_.get() : nullptr;
    if (held || pick_frame_)
        PlaceFrame(EnsureFrame(pick_frame_, "keyboard_pick", "hover_frame.png", engine::Color{0.45f, 0.85f, 1, 1}),
                   held);
    Node* hover = front ? hover_card_.get() : nullptr;
    // Cards that cannot be moved get no hover frame, so the frame tells the player what can be
    // dragged.
    if (hover && !CanMove(hover->GetComponent<NormalPoker>())) hover = nullptr;
    if (hover || hover_frame_)
        PlaceFrame(EnsureFrame(hover_frame_, "pointer_hover", "hover_frame.png", engine::Color{1, 1, 1, 0.8f}), hover);
}

}  // namespace cardeloom
