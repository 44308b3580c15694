// The few fields of the player record that the card table reads and writes, behind one small accessor, so
// the table does not depend on how the whole record is stored.
#pragma once

#include <functional>
#include <string>

namespace cardeloom {

class SolitaireStart;

struct TableRecordFields {
    bool time_mode_setting = true;
    bool score_mode_setting = true;
    bool fast_mode_setting = false;
    bool three_hand_mode_setting = false;
    bool right_hand_mode_setting = true;
    bool level_easy = true;
    std::string string_play_data;  // the saved board text; empty when no game is in progress
};

class TableRecord {
public:
    // The live fields. Until the player record is wired in through SetSource they live here.
    static TableRecordFields& Get();
    // Points the accessor at the player record's own fields (the record keeps them alive).
    static void SetSource(std::function<TableRecordFields&()> source);
    // The statistics' count of a started game; the statistics wire themselves in through SetStartPlay.
    static void StartPlay(const SolitaireStart& start);
    static void SetStartPlay(std::function<void(const SolitaireStart&)> start_play);
    // Back to the built-in fields, reset to a fresh player's values (tests).
    static void Reset();
};

}  // namespace cardeloom
