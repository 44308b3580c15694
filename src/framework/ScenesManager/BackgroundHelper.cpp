// The dimmer: its canvas and image, its place in the drawing order and its fades.
#include "framework/ScenesManager/BackgroundHelper.h"

#include <algorithm>
#include <climits>

#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UITweens.h"
#include "framework/ScenesManager/MySceneManager.h"

namespace Corvinel::ScenesManager {

// Builds the dimmer fully transparent and open to the pointer, so it has no effect until a layer
// update.
void BackgroundHelper::Awake() {
    if (!instance) instance = this;
    canvas_ = node()->AddComponent<engine::Canvas>();
    engine::Node* background = node()->CreateChild("Background");
    background->StretchToParent();
    auto* image = background->AddComponent<engine::Image>();
    image->color = {0, 0, 0, 0};
    image->raycastTarget = false;
    image_ = image;
}

// One fixed id for all fades, so a new fade or a direct colour change can stop the one in
// progress.
std::string BackgroundHelper::FadeId() const { return "______background_helper_fade"; }

void BackgroundHelper::FadeTo(float alpha) {
    auto* image = image_.get();
    if (!image) return;
    // Two fades running at once would both write the image's alpha.
    engine::TweenManager::Get().Kill(FadeId());
    if (auto t = engine::Fade(image, alpha, kFadeSeconds)) t->SetUpdate(true)->SetId(FadeId());
}

// Counts over all live managers: the scenes in the hierarchy decide pointer blocking, the stacked
// ones decide order and dimming.
void BackgroundHelper::UpdateLayer(float gray_color) {
    size_t alive = 0, stacked = 0;
    int highest = INT_MIN;
    for (auto& [order, handle] : MySceneManager::managers) {
        auto* manager = handle.get();
        if (!manager) continue;
        alive += manager->GetScenesInHierarchy().size();
        for (auto* scene : manager->GetScenes()) {
            ++stacked;
            highest = std::max(highest, scene->GetLayer());
        }
    }
    if (auto* image = image_.get()) image->raycastTarget = alive > 1;
    float target = 0;
    if (stacked >= 2) {
        // With scenes at 100 and 200 the dimmer goes to 160: above the lower scene, and below the
        // top scene's own background canvas at 170. With fewer than two the order stays put while
        // the dimmer fades out.
        if (auto* canvas = canvas_.get()) canvas->sortingOrder = highest - 40;
        target = gray_color;
    }
    FadeTo(target);
}

// Uses sort_layer without an offset and leaves pointer blocking as it was.
void BackgroundHelper::VisableLayer(int sort_layer, float gray_color) {
    if (auto* canvas = canvas_.get()) canvas->sortingOrder = sort_layer;
    FadeTo(gray_color);
}

void BackgroundHelper::UpdateBackgroundColor(engine::Color background_color) {
    // A fade still running would overwrite the new colour's alpha.
    engine::TweenManager::Get().Kill(FadeId());
    if (auto* image = image_.get()) image->color = background_color;
}

}  // namespace Corvinel::ScenesManager
