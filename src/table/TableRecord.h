// The few fields of the player record that the card table reads and writes, behind one small accessor, so
// the table does not depend on how the whole record is stored.
#pragma once

#include <functional>
#include <string>

namespace cardeloom {

class SolitaireStart;

// References to the live fields: the player record's, or a built-in set after Reset (tests, tools).
struct TableRecordFields {
    bool& time_mode_setting;
    bool& score_mode_setting;
    bool& fast_mode_setting;
    bool& three_hand_mode_setting;
    bool& right_hand_mode_setting;
    bool& level_easy;
    std::string& string_play_data;  // the saved board text; empty when no game is in progress
    bool& auto_hint_setting;
};

class TableRecord {
public:
    static TableRecordFields Get();
    // The statistics' count of a started game; the statistics wire themselves in through SetStartPlay.
    static void StartPlay(const SolitaireStart& start);
    static void SetStartPlay(std::function<void(const SolitaireStart&)> start_play);
    // Leaves the player record alone from now on: the fields become a built-in set with a fresh player's
    // values (tests and tools that must not touch the store).
    static void Reset();
};

}  // namespace cardeloom
