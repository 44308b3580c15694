// Scene effects as tagged tween sequences: the sequence's completion is the effect's completion, so killing the
// tag with completion (a new effect on the same scene) still reports the old one once.
#include "framework/ScenesManager/SceneEffects.h"

#include <memory>

#include "engine/core/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UITweens.h"

namespace Corvinel::ScenesManager {

namespace {

using Completion = SceneEffects::Completion;

// A sequence tied to the scene's object and tagged; on its end it runs the completion, then optionally
// deactivates the scene.
engine::SequencePtr Begin(BaseScene* scene, Completion completion, bool deactivate) {
    auto seq = engine::Sequence::Create();
    // The tag lets a later effect on the same scene find this sequence and end it.
    seq->SetId(scene->EffectTag());
    seq->SetTarget(scene->node());
    engine::Handle<BaseScene> self(scene);
    // The completion sits in shared storage, so copies of the callback share one. It is moved out
    // and cleared before it runs, so a repeated or nested call finds it empty.
    auto once = std::make_shared<Completion>(std::move(completion));
    seq->OnComplete([self, once, deactivate] {
        Completion run = std::move(*once);
        *once = nullptr;
        if (run) run();
        // Comes after the completion, which may have destroyed the scene, so the handle is checked
        // again.
        if (deactivate)
            if (auto* s = self.get(); s && s->node()) s->node()->SetActive(false);
    });
    return seq;
}

engine::TweenPtr ScaleAxis(engine::Node* node, int axis, float to, double seconds) {
    return engine::Tween::Float(
        node, [node, axis] { return axis == 0 ? node->localScale().x : node->localScale().y; },
        [node, axis](float v) {
            // The current scale is read at each step and only one axis is changed, so the x and y
            // tweens can overlap without undoing each other.
            engine::Vec3 s = node->localScale();
            (axis == 0 ? s.x : s.y) = v;
            node->SetLocalScale(s);
        },
        to, seconds);
}

// Scenes without a canvas still keep their timing: the sequence is padded to the effect's length.
void Pad(const engine::SequencePtr& seq, double total) {
    // For a fade with a 0.2 s delay and no canvas group, the total is 0.45 and the sequence 0.2,
    // so 0.25 s is added. The small threshold keeps rounding leftovers from adding an interval.
    double left = total - seq->Duration();
    if (left > 1e-9) seq->AppendInterval(left);
}

}  // namespace

void SceneEffects::DelayEffect(BaseScene* scene, float duration, Completion completion) {
    if (!scene) return;
    auto seq = Begin(scene, std::move(completion), false);
    // The extra 0.02 s gives the sequence some length even when duration is 0.
    seq->AppendInterval(duration + 0.02);
}

void SceneEffects::ColorFadeInEffect(BaseScene* scene, float duration, Completion completion) {
    if (!scene) return;
    auto seq = Begin(scene, std::move(completion), false);
    seq->AppendInterval(duration);
    if (auto* group = scene->GetCanvasGroup()) seq->Append(engine::Fade(group, 1, 0.25));
    Pad(seq, duration + 0.25);
}

void SceneEffects::ColorFadeOutEffect(BaseScene* scene, float duration, Completion completion) {
    if (!scene) return;
    auto seq = Begin(scene, std::move(completion), true);
    seq->AppendInterval(duration);
    if (auto* group = scene->GetCanvasGroup()) seq->Append(engine::Fade(group, 0, 0.25));
    Pad(seq, duration + 0.25);
}

void SceneEffects::DownFadeInEffect(BaseScene* scene, float duration, Completion completion) {
    if (!scene) return;
    auto seq = Begin(scene, std::move(completion), false);
    seq->AppendInterval(duration);
    float h = scene->ReferenceHeight();
    if (engine::Node* root = scene->CanvasRoot()) {
        // Set at once rather than after the delay, so the canvas waits below the screen. With a
        // height of 1000 it starts at -1000, overshoots to 50 in 0.25 s and settles at 0 in 0.1 s.
        root->SetAnchoredPosition({root->anchoredPosition().x, -h});
        seq->Append(engine::Tween::AnchorPosY(root, 0.05f * h, 0.25));
        seq->Append(engine::Tween::AnchorPosY(root, 0, 0.1));
    }
    Pad(seq, duration + 0.35);
}

void SceneEffects::DownFadeOutEffect(BaseScene* scene, float duration, Completion completion) {
    if (!scene) return;
    auto seq = Begin(scene, std::move(completion), true);
    seq->AppendInterval(duration);
    float h = scene->ReferenceHeight();
    if (engine::Node* root = scene->CanvasRoot()) {
        // The slide in reversed: with a height of 1000 it rises to 50 first, then drops to -1000.
        seq->Append(engine::Tween::AnchorPosY(root, 0.05f * h, 0.1));
        seq->Append(engine::Tween::AnchorPosY(root, -h, 0.25));
    }
    Pad(seq, duration + 0.35);
}

void SceneEffects::ScaleFadeInEffect(BaseScene* scene, float duration, Completion completion) {
    if (!scene) return;
    auto seq = Begin(scene, std::move(completion), false);
    double d = duration;
    if (engine::Node* root = scene->CanvasRoot()) {
        root->SetLocalScale({0.85f, 0.85f, 1});
        // Insert places tweens at absolute times, so the axes run side by side. Counted from d, x
        // reaches 1.1 at 0.25 and y at 0.3; both turn back at 0.3, x ending at 0.4 and y at 0.45.
        seq->Insert(d, ScaleAxis(root, 0, 1.1f, 0.25));
        seq->Insert(d, ScaleAxis(root, 1, 1.1f, 0.3));
        seq->Insert(d + 0.3, ScaleAxis(root, 0, 1, 0.1));
        seq->Insert(d + 0.3, ScaleAxis(root, 1, 1, 0.15));
    }
    if (auto* group = scene->GetCanvasGroup()) {
        // Cleared before the delay starts, so the shrunken canvas is not seen while waiting.
        group->alpha = 0;
        seq->Insert(d, engine::Fade(group, 1, 0.2));
    }
    Pad(seq, d + 0.45);
}

void SceneEffects::ScaleFadeOutEffect(BaseScene* scene, float duration, Completion completion) {
    if (!scene) return;
    auto seq = Begin(scene, std::move(completion), true);
    double d = duration;
    if (engine::Node* root = scene->CanvasRoot()) {
        seq->Insert(d, ScaleAxis(root, 0, 1.1f, 0.1));
        seq->Insert(d, ScaleAxis(root, 1, 1.1f, 0.15));
        // Shrinking starts at 0.15, when y has finished growing; x ends at 0.35 and y at 0.4,
        // which is the full length.
        seq->Insert(d + 0.15, ScaleAxis(root, 0, 0.85f, 0.2));
        seq->Insert(d + 0.15, ScaleAxis(root, 1, 0.85f, 0.25));
    }
    if (auto* group = scene->GetCanvasGroup()) seq->Insert(d + 0.15, engine::Fade(group, 0, 0.2));
    // Adds nothing when the canvas root was animated; with only the fade, which ends at 0.35, it
    // adds the last 0.05 s.
    Pad(seq, d + 0.4);
}

}  // namespace Corvinel::ScenesManager
