// The five hint rules over a plain view of the board, shared by the hint button and the deal
// generator's easy player. Only face-up cards and pile tops are looked at.
#pragma once
#include <array>
#include <vector>

namespace cardeloom {

struct HintCard {
    int poker_number = 0;  // 1..52
    bool face_up = false;
};

// Piles bottom card first, in the board's order (columns as `normal_stacks`, foundations as `collect_stacks`).
struct HintBoardView {
    std::array<std::vector<HintCard>, 7> columns;
    std::array<std::vector<int>, 4> foundations;
    std::vector<int> stock;  // back() is drawn next
    std::vector<int> waste;  // back() is playable
    bool three_hand_mode_setting = false;
};

enum class HintPile { Column, Foundation, Waste };

struct Hint {
    int rule = 0;  // 1..5, the rule that found it
    HintPile from = HintPile::Column;
    int from_index = 0;  // column or foundation index; 0 for the waste
    int first_card = 0;  // index in the source pile of the bottom card that moves
    int count = 1;       // cards that move
    HintPile to = HintPile::Column;
    int to_index = 0;      // column or foundation index
    int poker_number = 0;  // the bottom card that moves
    bool operator==(const Hint&) const = default;
};

class HintRules {
public:
    // Every useful move, in rule order and loop order, as the hint button shows them.
    static std::vector<Hint> FindHints(const HintBoardView& board);
    // Exactly the number of hints FindHints returns.
    static int HintNumbers(const HintBoardView& board);

    static bool ColumnAccepts(const std::vector<HintCard>& column, int poker_number);
    static bool FoundationAccepts(const std::vector<int>& foundation, int poker_number);
};

}  // namespace cardeloom
