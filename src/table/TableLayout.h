// Fits the table to the window's shape: the phone layout in a portrait window, and in a landscape one the
// columns across the width with the foundations and the stock beside them, cards sized by the height.
#pragma once
#include "engine/core/Math.h"

namespace engine {
class Node;
struct Screen;
}  // namespace engine

namespace cardeloom {

class SolitaireBoard;

class TableLayout {
public:
    static constexpr float kPortraitScale = 0.88f;   // seven 165-unit cards across 1080 units
    static constexpr float kLandscapeHeight = 1080;  // canvas units from the bottom to the top of a wide window
    static constexpr float kBarScale = 0.72f;        // canvas units per bar unit in landscape, whatever the cards
    static constexpr int kFullColumn = 19;           // six face-down cards and a king-to-ace run

    // A window wider than tall gets the landscape table.
    static bool Landscape(int width, int height) { return width > height; }

    // Board units per canvas unit for a landscape canvas of this size: the largest cards with which a full
    // column fits the height and the piles fit the width.
    static float LandscapeScale(engine::Vec2 canvas);

    // Lays the board and the screen canvas it sits in out for the screen: fits the canvas, scales the board,
    // and places bars and piles. The piles' own contents are left alone; see Settle.
    static void Apply(SolitaireBoard& board, const engine::Screen& screen, bool right_hand);
    // After a layout change: new column heights, and every pile not in a player's hands re-laid.
    static void Settle(SolitaireBoard& board);

    // The play screen's canvas reference for the screen.
    static engine::Vec2 CanvasReference(const engine::Screen& screen);

private:
    static void ApplyPortrait(SolitaireBoard& board);
    static void ApplyLandscape(SolitaireBoard& board, engine::Vec2 canvas, bool right_hand);
};

}  // namespace cardeloom
