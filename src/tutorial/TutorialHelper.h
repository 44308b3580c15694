// The two kinds of guidance: the six rules pages, and the button tutorial that darkens a screen around one
// button, with an optional bubble and a bobbing arrow, and lets only that button be pressed.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "tutorial/BaseTutorial.h"

namespace engine {
class Canvas;
class Node;
}  // namespace engine

namespace Corvinel::ScenesManager {
class BaseScene;
}

namespace cardeloom {

class TutorialHelper {
public:
    static constexpr int kTutorialLayer = 5;  // drawn this far above the button's screen
    static constexpr float kTargetScale = 0.9f;

    // Opens the rules pages on page 1 of 6; the callback runs when they are closed.
    static void ViewTutorialScene(std::function<void()> callback);
    // Starts a button tutorial; the callback runs once when it ends (the button pressed, hidden or gone).
    // A missing button or mask ends at once with the callback.
    static void StartButtonTutorial(engine::Node* tutorial_button, const std::string& message,
                                    engine::Vec2 dialog_position, Direction direction,
                                    engine::Vec2 arrow_offset_position, std::function<void()> callback,
                                    const std::string& base_tutorial_prefab = "tutorial_rectangle_mask_ui.prefab");
    // The screen's overlay canvas named plot_canvas, made from "tutorial_canvas" when missing, drawn at the
    // screen's order + layer. None when the canvas asset is not loaded.
    static engine::Canvas* FindCanvas(Corvinel::ScenesManager::BaseScene* base_scene, const std::string& plot_canvas,
                                      int layer);
    // Destroys that overlay canvas, if any, and with it a running button tutorial.
    static void DestoryBackgroundCanvas(Corvinel::ScenesManager::BaseScene* base_scene,
                                        const std::string& plot_canvas = "tutorial_canvas");

    // Where the arrow stands for a button centred at `at` with rect bounds relative to its centre, and where it
    // bobs to; rotation in degrees about the view axis.
    struct ArrowPlacement {
        engine::Vec2 position, bob;
        float rotation = 0;
    };
    static ArrowPlacement PlaceArrow(Direction direction, engine::Vec2 at, engine::Rect button_rect,
                                     engine::Vec2 arrow_size);
};

// Registers the tutorial components under the type names their prefabs use.
void RegisterTutorialComponents();

}  // namespace cardeloom
