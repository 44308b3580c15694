// Stack changes of the scene managers. Every change renumbers the drawing orders and refreshes the dimmer; scenes
// leave `alls` only when their closing effect has completed.
#include "framework/ScenesManager/MySceneManager.h"

#include <algorithm>

#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/EscapeInputHelper.h"
#include "framework/LoaderHelper.h"
#include "framework/ScenesManager/BackgroundHelper.h"

namespace Corvinel::ScenesManager {

namespace {
// Keeps a stack of scenes per manager and moves scenes through it. A new scene is built outside
// the manager, then parented, pushed on `scenes` and `alls`, numbered and given its opening
// effect. Closing takes a scene off `scenes` at once, but it stays in `alls` until its effect ends
// and its node is destroyed. Both lists hold handles that can die at any time, so stack changes
// prune them before using an entry.
bool Contains(const std::vector<engine::Handle<BaseScene>>& list, const BaseScene* scene) {
    return std::any_of(list.begin(), list.end(), [&](const auto& h) { return h.get() == scene; });
}
void Erase(std::vector<engine::Handle<BaseScene>>& list, const BaseScene* scene) {
    std::erase_if(list, [&](const auto& h) { return h.get() == scene; });
}
std::vector<BaseScene*> Raw(const std::vector<engine::Handle<BaseScene>>& list) {
    std::vector<BaseScene*> out;
    for (auto& h : list)
        if (auto* s = h.get()) out.push_back(s);
    return out;
}
}  // namespace

MySceneManager* MySceneManager::Get(int order, const std::string& name) {
    // An entry whose manager has died falls through, and the new manager replaces it under the
    // same order.
    if (auto it = managers.find(order); it != managers.end() && it->second) return it->second.get();
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    if (!root) root = world->CreateNode("_Scene_Manager");
    engine::Node* node = root->CreateChild(name);
    auto* manager = node->AddComponent<MySceneManager>();
    manager->orderLayer = order;
    managers[order] = manager;
    return manager;
}

void MySceneManager::Start() {
    engine::Handle<MySceneManager> self(this);
    // The value passed is 10 for back, 9 for default and 8 for front. The last argument is the key
    // by which OnDestroy removes the entry.
    Helpers::EscapeInputHelper::Get()->Append([self] { return self && self->OnBack(); }, 10 - orderLayer, -1, this);
}

void MySceneManager::OnDestroy() {
    if (Helpers::EscapeInputHelper::Exists()) Helpers::EscapeInputHelper::Get()->Remove(static_cast<const void*>(this));
    // The entry is erased only while it still points here, so a replacement registered under the
    // same order survives.
    if (auto it = managers.find(orderLayer); it != managers.end() && it->second.get() == this) managers.erase(it);
}

bool MySceneManager::OnBack() {
    Prune();
    if (scenes.empty()) return false;
    BaseScene* top = scenes.back().get();
    // A top scene without a raycaster still returns true, but its OnEscClick is not run.
    if (!top->GetGraphicRaycaster()) return true;
    if (top->OnEscClick) {
        auto action = top->OnEscClick;  // the action may close the scene that holds it
        action();
    }
    return true;
}

void MySceneManager::Prune() {
    auto dead = [](const engine::Handle<BaseScene>& h) { return !h; };
    std::erase_if(scenes, dead);
    std::erase_if(alls, dead);
    std::erase_if(hidings, dead);
}

engine::Node* MySceneManager::InstantiateScene(const std::string& name) {
    auto prefab = Helpers::LoaderHelper::Get()->GetAsset<engine::Prefab>(name);
    if (!prefab) {
        engine::Log::Error("scene asset \"{}\" is not in any loaded package", name);
        return nullptr;
    }
    // Built outside the manager so that it does not count as one of its scenes before it is shown.
    engine::Node* node = engine::Instantiate(*prefab, nullptr);
    if (!node) engine::Log::Error("scene asset \"{}\" could not be built", name);
    return node;
}

BaseScene* MySceneManager::NavigationScene(engine::Node* scene_object, const SceneEffect& open,
                                           const SceneEffect& close, float gray_color, Factory take) {
    // Tested before Clear, so a scene that could not be built leaves the current stack as it was.
    if (!scene_object) return nullptr;
    Clear(close);
    BaseScene* scene = ShowNewScene(scene_object, 0, gray_color, open, close, take);
    scene->IsPopScene = false;
    return scene;
}

BaseScene* MySceneManager::PopupScene(engine::Node* scene_object, const SceneEffect& open, const SceneEffect& hide,
                                      const SceneEffect& hide_in_base, float gray_color, Factory take) {
    if (!scene_object) return nullptr;
    Prune();
    if (BaseScene* top = GetTopScene())
        top->PlayEffect(top->IsPopScene ? hide : hide_in_base, 0, "Hiding", "Hided", false, {});
    size_t active = 0;
    for (engine::Node* child : node()->children())
        if (child != scene_object && child->activeSelf() && child->GetComponent<BaseScene>()) ++active;
    // The new scene waits 0.2 s when more scene nodes are active than are stacked, as when a
    // closing one is still on screen, or when two or more are stacked. With one active base and
    // nothing closing, 1 < 1 and 1 >= 2 both fail and it opens at once.
    float delay = (scenes.size() < active || scenes.size() >= 2) ? 0.2f : 0.0f;
    BaseScene* scene = ShowNewScene(scene_object, delay, gray_color, open, hide, take);
    scene->IsPopScene = true;
    return scene;
}

BaseScene* MySceneManager::ShowNewScene(engine::Node* asset, float duration, float gray_color, const SceneEffect& open,
                                        const SceneEffect& close, Factory take) {
    // Read before the push; afterwards the top would be the new scene itself.
    BaseScene* below = GetTopScene();
    asset->SetParent(node(), false);
    asset->SetAsLastSibling();
    BaseScene* scene = take(asset);
    scenes.emplace_back(scene);
    alls.emplace_back(scene);
    UpdateLayer(gray_color);
    // Lifts the new scene above its plain slot until the next renumbering. On the default manager,
    // a pop-up over the base goes from 3100 to 3150; a third scene over a pop-up goes from 3400 to
    // 3410.
    if (close && below) scene->UpdateLayer(scene->GetLayer() + (below->IsPopScene ? 10 : 50));
    scene->PlayEffect(open, duration, "Opening", "Opened", true, {});
    return scene;
}

// The closing transition of a scene already taken off the stack; its end destroys the scene.
void MySceneManager::CloseQuietly(BaseScene* scene, const SceneEffect& close, float gray_color) {
    // The effect may outlast both the manager and the scene, so the completion holds handles and
    // checks each one.
    engine::Handle<MySceneManager> self(this);
    engine::Handle<BaseScene> target(scene);
    scene->PlayEffect(close, 0, "Closing", "Closed", false, [self, target, gray_color] {
        if (auto* s = target.get()) {
            if (self) Erase(self->alls, s);
            engine::Destroy(s->node());
        }
        if (auto* dimmer = BackgroundHelper::Get()) dimmer->UpdateLayer(gray_color);
    });
}

void MySceneManager::ShowAgain(BaseScene* scene, const SceneEffect& show, float duration) {
    // A hiding effect still running would deactivate the scene after it is shown.
    scene->FinishEffects();
    scene->node()->SetActive(true);
    // A hiding effect can leave the canvas moved or scaled, so placement is reset before the show
    // effect starts.
    scene->ResetPlacement();
    scene->PlayEffect(show, duration, "Showing", "Showed", true, {});
}

void MySceneManager::Close(SceneEffect close_effect, SceneEffect show_effect, SceneEffect show_effect_in_base,
                           float gray_color) {
    Prune();
    if (scenes.empty()) return;
    BaseScene* top = scenes.back().get();
    // The closing scene is off the stack when UpdateLayer runs below, so it keeps this number.
    // From 3100 it drops to 3099, still over the scene beneath at 2800 but under a new one that
    // takes slot 3100.
    top->UpdateLayer(top->GetLayer() - 1);
    scenes.pop_back();
    CloseQuietly(top, close_effect, gray_color);
    if (!scenes.empty()) {
        BaseScene* next = scenes.back().get();
        // A pop-up below waits 0.2 s before it is shown again; the base is shown at once.
        if (next->IsPopScene) ShowAgain(next, show_effect, 0.2f);
        else ShowAgain(next, show_effect_in_base, 0);
    }
    UpdateLayer(gray_color);
}

bool MySceneManager::Close(BaseScene* base_scene, SceneEffect close_effect, SceneEffect show_effect,
                           SceneEffect show_effect_in_base) {
    Prune();
    if (!base_scene || !Contains(scenes, base_scene)) return false;
    // Only closing the top uncovers another scene, so only that path uses the show effects. A
    // scene removed from lower down leaves the top as it is.
    if (scenes.back().get() == base_scene) {
        Close(std::move(close_effect), std::move(show_effect), std::move(show_effect_in_base), kDefaultGray);
        return true;
    }
    Erase(scenes, base_scene);
    CloseQuietly(base_scene, close_effect, kDefaultGray);
    return true;
}

void MySceneManager::Clear(SceneEffect close_effect) {
    Prune();
    // The stack is emptied before any effect starts, so completions cannot disturb this loop or
    // find a closing scene still stacked.
    auto stacked = Raw(scenes);
    scenes.clear();
    for (auto* scene : stacked) CloseQuietly(scene, close_effect, kDefaultGray);
}

void MySceneManager::Hiding(BaseScene* base_scene, SceneEffect close_effect) {
    if (base_scene) base_scene->PlayEffect(close_effect, 0, "Hiding", "Hided", false, {});
}

void MySceneManager::StayDownScene(BaseScene* base_scene, SceneEffect close_effect) {
    Prune();
    hidings.clear();
    // Position 0, the base, is never parked, and base_scene stays so that it can be closed below.
    // With A, B, C, D stacked and C given, B and D are parked, C closes as the top and A is shown
    // again.
    for (size_t i = 1; i < scenes.size(); ++i)
        if (scenes[i].get() != base_scene) hidings.push_back(scenes[i]);
    for (auto& h : hidings) {
        Erase(scenes, h.get());
        Erase(alls, h.get());
        // Parked scenes leave the screen until they are put back.
        h->node()->SetActive(false);
    }
    Close(base_scene, std::move(close_effect), {}, {});
    UpdateLayer(0);
}

void MySceneManager::StayNormalScene(SceneEffect show_effect) {
    Prune();
    // With no base left, nothing is put back and the parked scenes stay in `hidings`.
    if (!scenes.empty()) {
        for (auto& h : hidings) {
            scenes.push_back(h);
            alls.push_back(h);
        }
        hidings.clear();
        BaseScene* top = scenes.back().get();
        if (top->IsPopScene) ShowAgain(top, show_effect, 0);
        // The base is covered again by the returned scenes, so it gets the Hiding event without an
        // effect.
        if (scenes.size() > 1) scenes.front()->EventInvoke("Hiding");
    }
    if (auto* dimmer = BackgroundHelper::Get()) dimmer->UpdateLayer(kDefaultGray);
}

BaseScene* MySceneManager::GetTopScene() {
    Prune();
    return scenes.empty() ? nullptr : scenes.back().get();
}

BaseScene* MySceneManager::GetDownScene() {
    Prune();
    return scenes.empty() ? nullptr : scenes.front().get();
}

std::vector<BaseScene*> MySceneManager::GetScenes() { return Raw(scenes); }
std::vector<BaseScene*> MySceneManager::GetScenesInHierarchy() { return Raw(alls); }

int MySceneManager::SceneCount() {
    Prune();
    return int(scenes.size());
}

void MySceneManager::UpdateLayer(float gray_color) {
    Prune();
    // Slots are 300 apart and managers 2500 apart: back starts at 300, default at 2800, front at
    // 5300. Nine scenes on back reach 2700, still below default; a tenth would get 3000.
    for (size_t i = 0; i < scenes.size(); ++i) scenes[i]->UpdateLayer(SlotLayer(i));
    if (auto* dimmer = BackgroundHelper::Get()) dimmer->UpdateLayer(gray_color);
}

}  // namespace Corvinel::ScenesManager
