// Card backs, table backgrounds and the pictures of the play table's empty piles.
#pragma once

#include "Canvas.h"

#include <string>
#include <vector>

namespace artgen {

inline constexpr int kScreenW = 1080;
inline constexpr int kScreenH = 1920;

struct BackDesign {
    std::string file;        // picture file name, "1.png"
    std::string identifier;  // catalogue identifier
    int pattern;             // one of the printed patterns (BackPatterns.h)
};
const std::vector<BackDesign>& BackDesigns();
void DrawBack(Image& image, int pattern);

struct TableDesign {
    std::string file;
    std::string identifier;
    int style;  // 0 green felt, 1 deep blue, 2 burgundy wood, 3 slate tiles, 4 plum velvet, 5 lagoon, 6 saddle
};
const std::vector<TableDesign>& TableDesigns();
void DrawTable(Image& image, int style);
// Scales a finished picture into a smaller image.
void DrawScaled(Image& target, const Image& source);

// Stock with the waste holding cards (tap to recycle), and stock with nothing left to recycle.
void DrawStockRecycle(Image& image);
void DrawStockEmpty(Image& image);
// Empty foundation (faint A) and empty column (faint K).
void DrawEmptyPile(Image& image, const std::string& letter);
// A soft golden halo that fits around a card, for hints.
void DrawHintGlow(Image& image, int margin);

}  // namespace artgen
