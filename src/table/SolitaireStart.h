// The deal record: a whole board (a fresh deal or a game saved in progress) with its compact JSON text,
// and the result record of one finished or abandoned game.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

namespace cardeloom {

// Raised when a saved board text cannot be read as a whole board.
class SolitaireStartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SolitaireStart {
public:
    std::vector<int> next_open_pokers;             // waste, bottom first
    std::vector<int> next_hide_pokers;             // stock, bottom first; back() is drawn next
    std::vector<std::vector<int>> collect_pokers;  // foundations; may hold fewer lists than foundations
    std::vector<std::vector<int>> normal_pokers;   // columns, bottom first; negative = face down
    bool three_hand_mode_setting = false;
    bool reverse_clone_data = false;
    bool disable_btn_setting = false;                     // not stored
    bool disable_btn_theme = false;                       // not stored
    std::optional<nlohmann::ordered_json> string_buffer;  // the stored undo history (an array)
    std::optional<nlohmann::ordered_json> string_start;   // the replay's starting layout (an object)
    bool daily_challenges = false;
    engine::DateTime daily_challenge_date = engine::DateTime::MinValue;
    int play_time = 0;  // seconds
    int play_moves = 0;
    int play_scores = 0;
    bool player_start = false;

    SolitaireStart() = default;
    // A fresh deal from 52 numbers (1..52, or 0..51). The caller's list is reversed in place.
    explicit SolitaireStart(std::vector<int>& random_pokers);
    // Rebuilds a board from its JSON text; raises SolitaireStartError when it cannot.
    explicit SolitaireStart(const std::string& content);
    // A board in play laid out by hand (fixtures, the rules pages): columns bottom first with face-down cards
    // negated, foundations, waste, and the stock's top cards; every card not placed goes under the stock.
    static SolitaireStart FromPiles(std::vector<std::vector<int>> columns,
                                    std::vector<std::vector<int>> foundations = {}, std::vector<int> waste = {},
                                    std::vector<int> stock = {});

    std::string ToJsonString() const;
    nlohmann::ordered_json ToJson() const;
    // Why the piles do not hold each of the 52 cards exactly once, or empty when they do.
    std::string DeckProblem() const;
};

struct SolitaireResult {
    bool three_hand_mode_setting = false;
    bool level_completed = false;
    int play_moves = 0;
    int play_second = 0;
    int play_score = 0;
    bool level_debug = false;
    bool daily_challenges = false;
};

}  // namespace cardeloom
