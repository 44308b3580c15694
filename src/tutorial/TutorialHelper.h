// The tutorials as the game flow calls them. Their pages and masks do not ship yet, so each call carries on
// with what comes next: the rules pages hand straight to their continuation, a button highlight shows nothing.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Node.h"

namespace cardeloom {

class TutorialHelper {
public:
    // The rules pages of a first game; the callback runs when they are closed.
    static void ViewTutorialScene(std::function<void()> callback);
    // Highlights a button through a mask asset with an arrow and an optional text.
    static void StartButtonTutorial(const std::string& mask_prefab, engine::Node* button, int arrow_direction,
                                    const std::string& text);
    // Removes the tutorial canvas "tutorial_canvas" when one exists.
    static void DestoryBackgroundCanvas();
};

}  // namespace cardeloom
