// The scene managers: one stack of screens per layer of the screen (back, default, front), their opening,
// hiding, showing and closing transitions, their drawing orders and their answer to the back key.
#pragma once
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Node.h"
#include "framework/DelayBehaviour.h"
#include "framework/ScenesManager/BaseScene.h"

namespace Corvinel::ScenesManager {

class MySceneManager : public DelayBehaviour {
public:
    static constexpr float kDefaultGray = 0.8f;

    std::vector<engine::Handle<BaseScene>> scenes;   // the stack, bottom first
    std::vector<engine::Handle<BaseScene>> alls;     // every live scene, closing ones included
    std::vector<engine::Handle<BaseScene>> hidings;  // parked by StayDownScene
    int orderLayer = 0;

    static inline engine::Handle<engine::Node> root;  // "_Scene_Manager"
    static inline std::map<int, engine::Handle<MySceneManager>> managers;

    static MySceneManager* Get(int order, const std::string& name);
    static MySceneManager* GetBack() { return Get(0, "back"); }
    static MySceneManager* GetDefault() { return Get(1, "default"); }
    static MySceneManager* GetFront() { return Get(2, "front"); }

    // Closes the whole stack, then shows the scene as the new base.
    template <class T = BaseScene>
    T* Navigation(const std::string& name, SceneEffect _openEffect = {}, SceneEffect _closeEffect = {}) {
        return Navigation<T>(InstantiateScene(name), std::move(_openEffect), std::move(_closeEffect), kDefaultGray);
    }
    template <class T = BaseScene>
    T* Navigation(engine::Node* sceneObject, SceneEffect _openEffect, SceneEffect _closeEffect, float grayColor) {
        return static_cast<T*>(NavigationScene(sceneObject, _openEffect, _closeEffect, grayColor, &Take<T>));
    }

    // Hides the current top and stacks the scene above it as a pop-up.
    template <class T = BaseScene>
    T* Popup(const std::string& name, SceneEffect _openEffect = {}, SceneEffect _hideEffect = {},
             SceneEffect _hideEffectInBase = {}, float grayColor = kDefaultGray) {
        return Popup<T>(InstantiateScene(name), std::move(_openEffect), std::move(_hideEffect),
                        std::move(_hideEffectInBase), grayColor);
    }
    template <class T = BaseScene>
    T* Popup(engine::Node* sceneObject, SceneEffect _openEffect, SceneEffect _hideEffect,
             SceneEffect _hideEffectInBase, float grayColor) {
        return static_cast<T*>(PopupScene(sceneObject, _openEffect, _hideEffect, _hideEffectInBase, grayColor, &Take<T>));
    }

    // Closes that scene wherever it is stacked; false when it is not stacked.
    bool Close(BaseScene* baseScene, SceneEffect _closeEffect = {}, SceneEffect _showEffect = {},
               SceneEffect _showEffectInBase = {});
    // Closes the first stacked scene of exactly class T.
    template <class T>
    bool Close(SceneEffect _closeEffect = {}, SceneEffect _showEffect = {}, SceneEffect _showEffectInBase = {}) {
        for (auto& h : scenes)
            if (auto* s = h.get(); s && typeid(*s) == typeid(T))
                return Close(s, std::move(_closeEffect), std::move(_showEffect), std::move(_showEffectInBase));
        return false;
    }
    // Closes the top scene and shows the one below again.
    void Close(SceneEffect _closeEffect, SceneEffect _showEffect, SceneEffect _showEffectInBase, float grayColor);
    void Clear(SceneEffect _closeEffect = {});
    void Hiding(BaseScene* baseScene, SceneEffect _closeEffect = {});
    void StayDownScene(BaseScene* baseScene, SceneEffect _closeEffect = {});
    void StayNormalScene(SceneEffect _showEffect = {});

    BaseScene* GetTopScene();
    BaseScene* GetDownScene();
    std::vector<BaseScene*> GetScenes();
    std::vector<BaseScene*> GetScenesInHierarchy();
    int SceneCount();
    void UpdateLayer(float grayColor);

    // The sorting order of stack position i of this manager.
    int SlotLayer(size_t i) const { return 300 * int(i + 1) + 2500 * orderLayer; }

    void Start() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "MySceneManager"; }

private:
    using Factory = BaseScene* (*)(engine::Node*);
    template <class T>
    static BaseScene* Take(engine::Node* n) {
        if (auto* t = n->GetComponent<T>()) return t;
        return n->AddComponent<T>();
    }
    engine::Node* InstantiateScene(const std::string& name);
    BaseScene* NavigationScene(engine::Node* sceneObject, const SceneEffect& open, const SceneEffect& close,
                               float grayColor, Factory take);
    BaseScene* PopupScene(engine::Node* sceneObject, const SceneEffect& open, const SceneEffect& hide,
                          const SceneEffect& hideInBase, float grayColor, Factory take);
    BaseScene* ShowNewScene(engine::Node* asset, float duration, float grayColor, const SceneEffect& open,
                            const SceneEffect& close, Factory take);
    void CloseQuietly(BaseScene* scene, const SceneEffect& close, float grayColor);
    void ShowAgain(BaseScene* scene, const SceneEffect& show, float duration);
    bool OnBack();
    void Prune();
};

// Registers the scene components for prefabs.
void RegisterSceneComponents();

}  // namespace Corvinel::ScenesManager
