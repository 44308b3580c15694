// The table's view of the player record, and the built-in fields that stand in for it in tests and tools.
#include "table/TableRecord.h"

#include "data/GameData.h"

namespace cardeloom {

namespace {
struct Builtin {
    bool time_mode_setting = true;
    bool score_mode_setting = true;
    bool fast_mode_setting = false;
    bool three_hand_mode_setting = false;
    bool right_hand_mode_setting = true;
    bool level_easy = true;
    std::string string_play_data;
    bool auto_hint_setting = true;
};
// The builtin flag starts false, so the fields come from the player record until Reset is called.
struct State {
    bool builtin = false;
    Builtin fields;
    std::function<void(const SolitaireStart&)> start_play;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

// Both returns bind references by position, so their order must match TableRecordFields. Seven of
// the eight fields are bool, and two swapped ones would compile without complaint.
TableRecordFields TableRecord::Get() {
    if (S().builtin) {
        auto& f = S().fields;
        return {f.time_mode_setting,       f.score_mode_setting, f.fast_mode_setting, f.three_hand_mode_setting,
                f.right_hand_mode_setting, f.level_easy,         f.string_play_data,  f.auto_hint_setting};
    }
    GameData& g = GameData::Get();
    return {g.time_mode_setting,       g.score_mode_setting, g.fast_mode_setting, g.three_hand_mode_setting,
            g.right_hand_mode_setting, g.level_easy,         g.string_play_data,  g.auto_hint_setting};
}

// Does nothing while no callback is set, which is the case at the start and again after Reset.
void TableRecord::StartPlay(const SolitaireStart& start) {
    if (S().start_play) S().start_play(start);
}

void TableRecord::SetStartPlay(std::function<void(const SolitaireStart&)> start_play) {
    S().start_play = std::move(start_play);
}

// Nothing here sets the flag back, so the switch lasts for the rest of the process. The built-in
// fields are assigned in place: references taken from an earlier Get in built-in mode stay valid
// and show the fresh values, while those taken from the player record still point at it.
void TableRecord::Reset() {
    S().builtin = true;
    S().fields = Builtin{};
    S().start_play = nullptr;
}

}  // namespace cardeloom
