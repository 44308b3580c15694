// The look installed by the themes, with the table's own for what they leave out.
#include "table/CardLook.h"

namespace cardeloom {

namespace {
// The static is built on the first call, so Get and Set share one instance even when called during
// another file's static initialisation.
CardLook& Current() {
    static CardLook look;
    return look;
}
// The co_return alone makes this a coroutine, so callers still receive a Routine.
engine::Routine NoAnimation() { co_return; }
}  // namespace

const CardLook& CardLook::Get() { return Current(); }

// Replaces all three fields together: one left empty drops what an earlier Set installed, and
// references from Get see the change.
void CardLook::Set(CardLook look) { Current() = std::move(look); }

std::string CardLook::FrontRoot(int poker_number) const {
    return front_root ? front_root(poker_number) : "Assets/Builds/themes/poker_fronts/001/prefabs";
}

std::string CardLook::BackSprite() const {
    return back_sprite ? back_sprite() : "assets/builds/themes/poker_backgrounds/poker_background_1.png";
}

engine::Routine CardLook::VictoryAnimation(engine::Handle<SolitaireBoard> board,
                                           std::vector<engine::Handle<NormalPoker>> running_pokers) const {
    // Calling an empty std::function would throw.
    if (!victory_animation) return NoAnimation();
    return victory_animation(std::move(board), std::move(running_pokers));
}

}  // namespace cardeloom
