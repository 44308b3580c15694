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
    T* Navigation(const std::string& name, SceneEffect open_effect = {}, SceneEffect close_effect = {}) {
        return Navigation<T>(InstantiateScene(name), std::move(open_effect), std::move(close_effect), kDefaultGray);
    }
    template <class T = BaseScene>
    T* Navigation(engine::Node* scene_object, SceneEffect open_effect, SceneEffect close_effect, float gray_color) {
        return static_cast<T*>(NavigationScene(scene_object, open_effect, close_effect, gray_color, &Take<T>));
    }

    // Hides the current top and stacks the scene above it as a pop-up.
    template <class T = BaseScene>
    T* Popup(const std::string& name, SceneEffect open_effect = {}, SceneEffect hide_effect = {},
             SceneEffect hide_effect_in_base = {}, float gray_color = kDefaultGray) {
        return Popup<T>(InstantiateScene(name), std::move(open_effect), std::move(hide_effect),
                        std::move(hide_effect_in_base), gray_color);
    }
    template <class T = BaseScene>
    T* Popup(engine::Node* scene_object, SceneEffect open_effect, SceneEffect hide_effect,
             SceneEffect hide_effect_in_base, float gray_color) {
        return static_cast<T*>(
            PopupScene(scene_object, open_effect, hide_effect, hide_effect_in_base, gray_color, &Take<T>));
    }

    // Closes that scene wherever it is stacked; false when it is not stacked.
    bool Close(BaseScene* base_scene, SceneEffect close_effect = {}, SceneEffect show_effect = {},
               SceneEffect show_effect_in_base = {});
    // Closes the first stacked scene of exactly class T.
    template <class T>
    bool Close(SceneEffect close_effect = {}, SceneEffect show_effect = {}, SceneEffect show_effect_in_base = {}) {
        for (auto& h : scenes)
            if (auto* s = h.get(); s && typeid(*s) == typeid(T))
                return Close(s, std::move(close_effect), std::move(show_effect), std::move(show_effect_in_base));
        return false;
    }
    // Closes the top scene and shows the one below again.
    void Close(SceneEffect close_effect, SceneEffect show_effect, SceneEffect show_effect_in_base, float gray_color);
    void Clear(SceneEffect close_effect = {});
    void Hiding(BaseScene* base_scene, SceneEffect close_effect = {});
    void StayDownScene(BaseScene* base_scene, SceneEffect close_effect = {});
    void StayNormalScene(SceneEffect show_effect = {});

    BaseScene* GetTopScene();
    BaseScene* GetDownScene();
    std::vector<BaseScene*> GetScenes();
    std::vector<BaseScene*> GetScenesInHierarchy();
    int SceneCount();
    void UpdateLayer(float gray_color);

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
    BaseScene* NavigationScene(engine::Node* scene_object, const SceneEffect& open, const SceneEffect& close,
                               float gray_color, Factory take);
    BaseScene* PopupScene(engine::Node* scene_object, const SceneEffect& open, const SceneEffect& hide,
                          const SceneEffect& hide_in_base, float gray_color, Factory take);
    BaseScene* ShowNewScene(engine::Node* asset, float duration, float gray_color, const SceneEffect& open,
                            const SceneEffect& close, Factory take);
    void CloseQuietly(BaseScene* scene, const SceneEffect& close, float gray_color);
    void ShowAgain(BaseScene* scene, const SceneEffect& show, float duration);
    bool OnBack();
    void Prune();
};

// Registers the scene components for prefabs.
void RegisterSceneComponents();

}  // namespace Corvinel::ScenesManager
