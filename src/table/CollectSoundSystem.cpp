// The collect sound sequence.
#include "table/CollectSoundSystem.h"

#include <string>

#include "table/TableSound.h"

namespace cardeloom {

void CollectSoundSystem::CollectPoker() {
    play_sound = play_sound % 10 + 1;
    TableSound::PlaySound("collect_a_card_" + std::to_string(play_sound));
}

}  // namespace cardeloom
