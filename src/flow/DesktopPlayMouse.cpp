// Mouse conventions: the hover marks, a double click to a foundation, a right click to collect the safe cards.
#include "assist/AuxiliarySystem.h"
#include "engine/core/Pacing.h"
#include "engine/ui/Button.h"
#include "flow/DesktopPlay.h"
#include "table/CollectStack.h"
#include "table/NextHideStack.h"
#include "table/NextOpenStack.h"
#include "table/NormalPoker.h"
#include "table/NormalStack.h"
#include "table/SolitaireBoard.h"

namespace cardeloom {

using engine::Node;

namespace {
// Mouse input over the table ends in three handlers that share the climb from the hit node up to
// its card or button. Hovering keeps handles to the lit button and the card under the pointer and
// asks for a redraw. A double click or right click changes the game, so both first check that the
// table is in front. CanMove decides from the pile a card lies in whether the rules leave it a
// place to go.
constexpr float kHoverScale = 1.06f;

engine::Button* ButtonAt(Node* n) {
    for (; n; n = n->parent())
        if (auto* b = n->GetComponent<engine::Button>()) return b;
    return nullptr;
}

void Light(engine::Button* button, bool on) {
    if (!button || !button->node()) return;
    Node* n = button->node();
    engine::Vec3 s = n->localScale();
    float k = on ? kHoverScale : 1 / kHoverScale;
    n->SetLocalScale({s.x * k, s.y * k, s.z});
}
}  // namespace

NormalPoker* DesktopPlay::CardAt(Node* hit) {
    for (Node* n = hit; n; n = n->parent())
        if (auto* p = n->GetComponent<NormalPoker>()) return p;
    return nullptr;
}

bool DesktopPlay::CanMove(NormalPoker* poker) const {
    SolitaireBoard* board = Board();
    if (!poker || !board || !poker->poker_opening) return false;
    DefaultStack* pile = PileOf(poker->node());
    auto fits_column = [&](NormalPoker* p, DefaultStack* except) {
        for (auto* c : board->normal_stacks)
            if (c != except && c->PokerAvailable(p)) return true;
        return false;
    };
    auto fits_foundation = [&](NormalPoker* p) {
        for (auto* f : board->collect_stacks)
            if (f != pile && f->PokerAvailable(p)) return true;
        return false;
    };
    // From a column an open card may take the run on it to another column, but a foundation
    // accepts just the top card. The card's own column is left out, as staying put is no move.
    if (auto* column = dynamic_cast<NormalStack*>(pile))
        return fits_column(poker, column) || (poker == column->Top() && fits_foundation(poker));
    if (pile == board->next_open_stack)
        return poker == pile->Top() && (fits_column(poker, nullptr) || fits_foundation(poker));
    if (dynamic_cast<CollectStack*>(pile)) return poker == pile->Top() && fits_column(poker, nullptr);
    return false;
}

void DesktopPlay::OnHover(Node* over) {
    engine::Button* button = ButtonAt(over);
    if (button && (!button->IsInteractable() || button->GetComponent<NormalPoker>())) button = nullptr;
    // Full-screen catchers (the pause menu's outside area) are buttons too; they are not lit.
    if (button && button->node()->RectSize().x >= 1000) button = nullptr;
    // Acts on a change of button alone; lighting the same one at each hover would multiply its
    // scale again and again.
    if (button != hover_button_.get()) {
        Light(hover_button_.get(), false);
        Light(button, true);
        hover_button_ = engine::Handle<engine::Button>(button);
    }
    NormalPoker* card = CardAt(over);
    hover_card_ = engine::Handle<Node>(card ? card->node() : nullptr);
    engine::Pacing::RequestRedraw();
}

void DesktopPlay::OnDoubleClick(Node* hit) {
    // The first click of the pair was an ordinary tap; the second only ever sends a card to a foundation.
    if (!TableInFront()) return;
    SolitaireBoard* board = Board();
    NormalPoker* poker = CardAt(hit);
    DefaultStack* pile = poker ? PileOf(poker->node()) : nullptr;
    if (!poker || !pile || poker != pile->Top() || !poker->poker_opening) return;
    if (!dynamic_cast<NormalStack*>(pile) && pile != board->next_open_stack) return;
    for (auto* f : board->collect_stacks)
        if (f->PokerAvailable(poker)) {
            // The move is played as a tap under the finger id used for keys, so it takes the same
            // path as an ordinary click.
            engine::PointerEventData tap;
            tap.pointerId = kKeyFinger;
            poker->OnPointerClick(tap);  // a tap on the exposed card tries the foundations first
            return;
        }
}

void DesktopPlay::OnSecondaryClick() {
    if (!TableInFront()) return;
    if (SolitaireBoard* board = Board(); board && board->auxiliary_system) board->auxiliary_system->StartCollect(board);
}

}  // namespace cardeloom
