// The top bar ("main_menu_ui"): a strip with the coins, the level, the title and the treasure-box progress
// that slides in over the current screen while rewards are paid, and slides out again.
#pragma once
#include <functional>

#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace cardeloom {

class MainMenuHelper {
public:
    static constexpr const char* kPrefab = "main_menu_ui";
    static constexpr double kSlide = 0.25;  // seconds in and out

    static inline engine::Handle<engine::Node> main_menu_transform;

    // Creates the bar under transform when none exists, then slides it in; the queue advances at the end.
    static void CreateMenu(engine::Node* transform, bool visable_reward_box);
    // Slides the bar out, destroys it and lets the queue advance; nothing when there is none.
    static void DestoryMenu();
    // Queued steps: show (takes over until the slide ends), hide (until the bar is gone), disable (no take-over).
    static void AppendViewMenu(engine::Node* transform, bool visable_reward_box);
    static void AppendDestoryMenu();
    static void AppendDisableMenu();
    // The show and hide steps themselves, for callers that place them in the queue on their own.
    static std::function<bool()> ViewMenuStep(engine::Node* transform, bool visable_reward_box);
    static std::function<bool()> DestoryMenuStep();
    // Whether the bar's buttons take taps.
    static void SetInteractable(bool interactable);
    // The bar's top inset in canvas units: the unsafe strip above the content.
    static float TopInset(engine::Node* under);
};

}  // namespace cardeloom
