// Tweens for UI values: fading opacity groups and graphics, and colour changes, built on the generic value tweens.
#pragma once
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Each tween is tied to the component it changes, so destroying it ends the tween silently.
inline TweenPtr Fade(CanvasGroup* group, float to, double duration) {
    if (!group) return nullptr;
    return Tween::Float(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to, duration);
}

// Changes only the alpha of the graphic's colour.
inline TweenPtr Fade(Graphic* graphic, float to, double duration) {
    if (!graphic) return nullptr;
    return Tween::Float(
        graphic, [graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; }, to, duration);
}

inline TweenPtr ColorTo(Graphic* graphic, Color to, double duration) {
    if (!graphic) return nullptr;
    return Tween::ColorTo(
        graphic, [graphic] { return graphic->color; }, [graphic](Color c) { graphic->color = c; }, to, duration);
}

}  // namespace engine
