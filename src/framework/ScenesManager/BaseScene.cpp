// Scene states, input tokens and the transition that wraps every effect.
#include "framework/ScenesManager/BaseScene.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include <fmt/format.h>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/random/Random.h"
#include "engine/tween/TweenManager.h"
#include "framework/EscapeInputHelper.h"
#include "framework/ScenesManager/SceneEffects.h"

namespace Corvinel::ScenesManager {

namespace {
// Runs a scene's open and close transitions and tracks its state, pointer input and canvas
// placement. PlayEffect blocks the back key and the canvas's input, announces the starting state,
// and hands the effect a completion that lifts both blocks, announces the final state and calls
// the caller back. Input blocks are tokens, so overlapping holders do not release each other. The
// canvas getters look their canvas up when it is not set and keep it, and the layer, input and
// placement methods go through them.
std::atomic<int> g_next_scene_id{1};
}

BaseScene::BaseScene() : instance_id_(g_next_scene_id++) {}

// The id makes the tag unique per scene, so killing "______effect_7" leaves the tweens of other
// scenes running.
std::string BaseScene::EffectTag() const { return fmt::format("______effect_{}", instance_id_); }

std::string BaseScene::BusyKey() const { return fmt::format("{}_Scene_Effect", instance_id_); }

void BaseScene::PlayEffect(const SceneEffect& effect, float duration, const std::string& doing_event,
                           const std::string& scene_state, bool showing, std::function<void()> callback) {
    // An effect still running would otherwise finish later over this one and undo its state.
    FinishEffects();
    // One key serves every effect of this scene, so the earlier effect has to be finished before
    // the hold is taken; its late completion would remove the new hold.
    std::string busy = BusyKey();
    Helpers::EscapeInputHelper::Get()->AppendBusy(busy);
    std::string token;
    // Fills token, which the completion copies, so this has to come before the lambda.
    AppendGraphicRaycaster(token);
    SetSceneState(doing_event);

    engine::Handle<BaseScene> self(this);
    // Shared by all copies of the completion, so that a second call through any of them does
    // nothing.
    auto done = std::make_shared<bool>(false);
    std::function<void()> completion = [self, busy, token, scene_state, callback, done] {
        if (*done) return;
        *done = true;
        if (auto* escape = Helpers::EscapeInputHelper::Get()) escape->RemoveBusy(busy);
        if (auto* scene = self.get()) {
            scene->DeleteGraphicRaycaster(token);
            scene->SetSceneState(scene_state);
        }
        // Outside the scene check, so the caller is told even if the scene is gone.
        if (callback) callback();
    };
    if (effect) {
        // A hook that returns true takes over and has to call the completion itself; otherwise the
        // given effect runs. An empty effect skips the hooks altogether.
        bool custom = showing ? CustomizeOpenEffect(completion, duration) : CustomizeCloseEffect(completion, duration);
        if (!custom) effect(this, duration, completion);
    } else {
        SceneEffects::DelayEffect(this, duration, completion);
    }
}

bool BaseScene::CustomizeOpenEffect(std::function<void()>, float) { return false; }
bool BaseScene::CustomizeCloseEffect(std::function<void()>, float) { return false; }

void BaseScene::FinishEffects() { engine::TweenManager::Get().Kill(EffectTag(), true); }

void BaseScene::SetSceneState(const std::string& state) {
    // Listeners run before the field changes, so inside them SceneState still reads as the
    // previous state.
    events.Invoke(state, this);
    state_changed_.Invoke(state);
    SceneState = state;
}

void BaseScene::UpdateLayer(int layer) {
    if (auto* canvas = GetUICanvas()) canvas->sortingOrder = layer;
    // A scene at layer 100 has its background canvas at 70.
    if (auto* background = GetBackgroundCanvas()) background->sortingOrder = layer - 30;
}

int BaseScene::GetLayer() {
    auto* canvas = GetUICanvas();
    return canvas ? canvas->sortingOrder : 0;
}

void BaseScene::AppendGraphicRaycaster(std::string& token) {
    token = engine::NewGuid();
    raycasters.push_back(token);
    SetInput(false);
}

void BaseScene::DeleteGraphicRaycaster(const std::string& token) {
    auto it = std::find(raycasters.begin(), raycasters.end(), token);
    // An unknown token, such as one dropped by ClearGraphicRaycasters, must not switch input on
    // while newer tokens hold it off.
    if (it == raycasters.end()) return;
    raycasters.erase(it);
    if (raycasters.empty()) SetInput(true);
}

void BaseScene::ClearGraphicRaycasters() {
    raycasters.clear();
    SetInput(true);
}

bool BaseScene::GetGraphicRaycaster() {
    auto* group = GetCanvasGroup();
    return group ? group->blocksRaycasts : raycasters.empty();
}

// The canvas group's raycast flag is the canvas's pointer-input switch: off, nothing in it is hit.
void BaseScene::SetInput(bool on) {
    if (auto* group = GetCanvasGroup()) group->blocksRaycasts = on;
}

void BaseScene::EventInvoke(const std::string& key) {
    // Raises the same notifications as SetSceneState but leaves SceneState as it was.
    events.Invoke(key, this);
    state_changed_.Invoke(key);
}

engine::Canvas* BaseScene::GetUICanvas() {
    if (!UICanvas && node()) UICanvas = node()->GetComponentInChildren<engine::Canvas>(true);
    return UICanvas.get();
}

engine::Canvas* BaseScene::GetBackgroundCanvas() {
    if (!BackgroundCanvasUI && node())
        if (engine::Node* n = node()->Find("background_canvas")) BackgroundCanvasUI = n->GetComponent<engine::Canvas>();
    return BackgroundCanvasUI.get();
}

engine::Node* BaseScene::CanvasRoot() {
    auto* canvas = GetUICanvas();
    if (!canvas) return nullptr;
    engine::Node* n = canvas->node();
    if (engine::Node* root = n->Find("root")) return root;
    return n->childCount() > 0 ? n->GetChild(0) : n;
}

engine::CanvasGroup* BaseScene::GetCanvasGroup() {
    auto* canvas = GetUICanvas();
    if (!canvas) return nullptr;
    auto* group = canvas->node()->GetComponent<engine::CanvasGroup>();
    return group ? group : canvas->node()->AddComponent<engine::CanvasGroup>();
}

float BaseScene::ReferenceHeight() {
    auto* canvas = GetUICanvas();
    if (!canvas) return 1920;
    if (auto* scaler = canvas->node()->GetComponent<engine::CanvasScaler>()) return scaler->referenceResolution.y;
    float h = canvas->node()->sizeDelta().y;
    return h > 0 ? h : 1920;
}

void BaseScene::ResetPlacement() {
    if (!node()) return;
    node()->SetLocalPosition({});
    node()->SetLocalScale(engine::Vec3::One());
    // CanvasRoot returns the canvas node itself when that has no children; the canvas node is not
    // to be moved here.
    if (engine::Node* root = CanvasRoot(); root && root != GetUICanvas()->node()) {
        root->SetAnchoredPosition({});
        root->SetLocalScale(engine::Vec3::One());
    }
    // A scene faded out when it was hidden would otherwise come back invisible.
    if (auto* group = GetCanvasGroup()) group->alpha = 1;
}

void BaseScene::Update() { TimeSinceSceneLoad += engine::Time::unscaledDeltaTime(); }

void BaseScene::OnDestroy() {
    engine::TweenManager::Get().Kill(EffectTag(), false);
    // A scene destroyed mid-effect must not leave the back key dead.
    if (Helpers::EscapeInputHelper::Exists()) Helpers::EscapeInputHelper::Get()->RemoveBusy(BusyKey());
}

}  // namespace Corvinel::ScenesManager
