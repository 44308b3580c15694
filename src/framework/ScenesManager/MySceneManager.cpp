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
    Helpers::EscapeInputHelper::Get()->Append([self] { return self && self->OnBack(); }, 10 - orderLayer, -1, this);
}

void MySceneManager::OnDestroy() {
    if (Helpers::EscapeInputHelper::Exists()) Helpers::EscapeInputHelper::Get()->Remove(static_cast<const void*>(this));
    if (auto it = managers.find(orderLayer); it != managers.end() && it->second.get() == this) managers.erase(it);
}

bool MySceneManager::OnBack() {
    Prune();
    if (scenes.empty()) return false;
    BaseScene* top = scenes.back().get();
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

BaseScene* MySceneManager::NavigationScene(engine::Node* sceneObject, const SceneEffect& open,
                                           const SceneEffect& close, float grayColor, Factory take) {
    if (!sceneObject) return nullptr;
    Clear(close);
    BaseScene* scene = ShowNewScene(sceneObject, 0, grayColor, open, close, take);
    scene->IsPopScene = false;
    return scene;
}

BaseScene* MySceneManager::PopupScene(engine::Node* sceneObject, const SceneEffect& open, const SceneEffect& hide,
                                      const SceneEffect& hideInBase, float grayColor, Factory take) {
    if (!sceneObject) return nullptr;
    Prune();
    if (BaseScene* top = GetTopScene())
        top->PlayEffect(top->IsPopScene ? hide : hideInBase, 0, "Hiding", "Hided", false, {});
    size_t active = 0;
    for (engine::Node* child : node()->children())
        if (child != sceneObject && child->activeSelf() && child->GetComponent<BaseScene>()) ++active;
    float delay = (scenes.size() < active || scenes.size() >= 2) ? 0.2f : 0.0f;
    BaseScene* scene = ShowNewScene(sceneObject, delay, grayColor, open, hide, take);
    scene->IsPopScene = true;
    return scene;
}

BaseScene* MySceneManager::ShowNewScene(engine::Node* asset, float duration, float grayColor, const SceneEffect& open,
                                        const SceneEffect& close, Factory take) {
    BaseScene* below = GetTopScene();
    asset->SetParent(node(), false);
    asset->SetAsLastSibling();
    BaseScene* scene = take(asset);
    scenes.emplace_back(scene);
    alls.emplace_back(scene);
    UpdateLayer(grayColor);
    if (close && below) scene->UpdateLayer(scene->GetLayer() + (below->IsPopScene ? 10 : 50));
    scene->PlayEffect(open, duration, "Opening", "Opened", true, {});
    return scene;
}

// The closing transition of a scene already taken off the stack; its end destroys the scene.
void MySceneManager::CloseQuietly(BaseScene* scene, const SceneEffect& close, float grayColor) {
    engine::Handle<MySceneManager> self(this);
    engine::Handle<BaseScene> target(scene);
    scene->PlayEffect(close, 0, "Closing", "Closed", false, [self, target, grayColor] {
        if (auto* s = target.get()) {
            if (self) Erase(self->alls, s);
            engine::Destroy(s->node());
        }
        if (auto* dimmer = BackgroundHelper::Get()) dimmer->UpdateLayer(grayColor);
    });
}

void MySceneManager::ShowAgain(BaseScene* scene, const SceneEffect& show, float duration) {
    // A hiding effect still running would deactivate the scene after it is shown.
    scene->FinishEffects();
    scene->node()->SetActive(true);
    scene->ResetPlacement();
    scene->PlayEffect(show, duration, "Showing", "Showed", true, {});
}

void MySceneManager::Close(SceneEffect _closeEffect, SceneEffect _showEffect, SceneEffect _showEffectInBase,
                           float grayColor) {
    Prune();
    if (scenes.empty()) return;
    BaseScene* top = scenes.back().get();
    top->UpdateLayer(top->GetLayer() - 1);
    scenes.pop_back();
    CloseQuietly(top, _closeEffect, grayColor);
    if (!scenes.empty()) {
        BaseScene* next = scenes.back().get();
        if (next->IsPopScene) ShowAgain(next, _showEffect, 0.2f);
        else ShowAgain(next, _showEffectInBase, 0);
    }
    UpdateLayer(grayColor);
}

bool MySceneManager::Close(BaseScene* baseScene, SceneEffect _closeEffect, SceneEffect _showEffect,
                           SceneEffect _showEffectInBase) {
    Prune();
    if (!baseScene || !Contains(scenes, baseScene)) return false;
    if (scenes.back().get() == baseScene) {
        Close(std::move(_closeEffect), std::move(_showEffect), std::move(_showEffectInBase), kDefaultGray);
        return true;
    }
    Erase(scenes, baseScene);
    CloseQuietly(baseScene, _closeEffect, kDefaultGray);
    return true;
}

void MySceneManager::Clear(SceneEffect _closeEffect) {
    Prune();
    auto stacked = Raw(scenes);
    scenes.clear();
    for (auto* scene : stacked) CloseQuietly(scene, _closeEffect, kDefaultGray);
}

void MySceneManager::Hiding(BaseScene* baseScene, SceneEffect _closeEffect) {
    if (baseScene) baseScene->PlayEffect(_closeEffect, 0, "Hiding", "Hided", false, {});
}

void MySceneManager::StayDownScene(BaseScene* baseScene, SceneEffect _closeEffect) {
    Prune();
    hidings.clear();
    for (size_t i = 1; i < scenes.size(); ++i)
        if (scenes[i].get() != baseScene) hidings.push_back(scenes[i]);
    for (auto& h : hidings) {
        Erase(scenes, h.get());
        Erase(alls, h.get());
        // Parked scenes leave the screen until they are put back.
        h->node()->SetActive(false);
    }
    Close(baseScene, std::move(_closeEffect), {}, {});
    UpdateLayer(0);
}

void MySceneManager::StayNormalScene(SceneEffect _showEffect) {
    Prune();
    if (!scenes.empty()) {
        for (auto& h : hidings) {
            scenes.push_back(h);
            alls.push_back(h);
        }
        hidings.clear();
        BaseScene* top = scenes.back().get();
        if (top->IsPopScene) ShowAgain(top, _showEffect, 0);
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

void MySceneManager::UpdateLayer(float grayColor) {
    Prune();
    for (size_t i = 0; i < scenes.size(); ++i) scenes[i]->UpdateLayer(SlotLayer(i));
    if (auto* dimmer = BackgroundHelper::Get()) dimmer->UpdateLayer(grayColor);
}

}  // namespace Corvinel::ScenesManager
