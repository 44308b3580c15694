// What the cards wear and the celebration after a win. The table's own look (the first card front and back,
// no celebration) stands until the themes install theirs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace cardeloom {

class NormalPoker;
class SolitaireBoard;

struct CardLook {
    // The asset folder whose "poker_{suit}_{rank}.prefab" faces card poker_number.
    std::function<std::string(int poker_number)> front_root;
    // The card-back picture.
    std::function<std::string()> back_sprite;
    // Plays over the won cards before the board moves on.
    std::function<engine::Routine(engine::Handle<SolitaireBoard>, std::vector<engine::Handle<NormalPoker>>)>
        victory_animation;

    static const CardLook& Get();
    // Parts left empty keep the table's own.
    static void Set(CardLook look);

    std::string FrontRoot(int poker_number) const;
    std::string BackSprite() const;
    engine::Routine VictoryAnimation(engine::Handle<SolitaireBoard> board,
                                     std::vector<engine::Handle<NormalPoker>> running_pokers) const;
};

}  // namespace cardeloom
