// The stock scene effects: a plain delay, colour fades, slides up from below and scale pops. Each animates the
// scene's main canvas, carries the scene's effect tag and calls its completion exactly once.
#pragma once
#include <functional>

#include "framework/ScenesManager/BaseScene.h"

namespace Corvinel::ScenesManager {

class SceneEffects {
public:
    using Completion = std::function<void()>;
    // Each starts after `duration` seconds; the end times below are counted from the call.
    static void DelayEffect(BaseScene* scene, float duration, Completion completion);         // d + 0.02
    static void ColorFadeInEffect(BaseScene* scene, float duration, Completion completion);   // d + 0.25
    static void ColorFadeOutEffect(BaseScene* scene, float duration, Completion completion);  // d + 0.25
    static void DownFadeInEffect(BaseScene* scene, float duration, Completion completion);    // d + 0.35
    static void DownFadeOutEffect(BaseScene* scene, float duration, Completion completion);   // d + 0.35
    static void ScaleFadeInEffect(BaseScene* scene, float duration, Completion completion);   // d + 0.45
    static void ScaleFadeOutEffect(BaseScene* scene, float duration, Completion completion);  // d + 0.4
};

}  // namespace Corvinel::ScenesManager
