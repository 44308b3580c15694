// Move counting.
#include "table/MovesSystem.h"

#include "engine/core/Saturating.h"
#include "engine/ui/Label.h"
#include "table/TableRecord.h"

namespace cardeloom {

// Counts the player's moves, shows the count, and marks the record for easier play after many
// moves. StartMoves comes first because it finds the label; without one, counting continues
// unseen.
void MovesSystem::StartMoves(int moves) {
    play_moves = moves;
    engine::Node* label = node()->Find("default_layouts/mode_layouts/moves_system/moves_label");
    timing_label = label ? label->GetComponent<engine::Label>() : nullptr;
    Show();
}

void MovesSystem::AppendStep() {
    play_moves = engine::SaturatingAdd(play_moves, 1);
    Show();
    // Move 51 is the first to set the flag; Replay resets the count but leaves the flag set.
    if (play_moves > 50) TableRecord::Get().level_easy = true;
}

void MovesSystem::Replay() {
    play_moves = 0;
    Show();
}

void MovesSystem::Show() {
    if (timing_label) timing_label->SetText(std::to_string(play_moves));
}

}  // namespace cardeloom
