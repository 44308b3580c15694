// The base of every screen and dialog: its eight states and their notifier, input-block tokens, drawing order,
// and the transition that runs one effect with the back key and pointer input held off.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Canvas.h"
#include "framework/DelayBehaviour.h"
#include "framework/UiSounds.h"

namespace Corvinel::ScenesManager {

class BaseScene;

// Animates a scene and calls the completion exactly once when done; duration is a delay before it starts.
using SceneEffect = std::function<void(BaseScene* scene, float duration, std::function<void()> completion)>;

// Listeners taking (state name, scene).
class SceneEvent {
public:
    using Listener = std::function<void(const std::string& state, BaseScene* scene)>;
    uint64_t AddListener(Listener listener) { return event_.AddListener(std::move(listener)); }
    // An id that is not listening is ignored.
    void RemoveListener(uint64_t id) { event_.RemoveListener(id); }
    void RemoveAllListeners() { event_.RemoveAllListeners(); }
    void Invoke(const std::string& state, BaseScene* scene) { event_.Invoke(state, scene); }
    size_t Count() const { return event_.Count(); }

private:
    engine::Event<const std::string&, BaseScene*> event_;
};

class BaseScene : public DelayBehaviour, public ISceneStateSource {
public:
    BaseScene();

    engine::Handle<engine::Canvas> UICanvas;            // found among the children on first use when not set
    engine::Handle<engine::Canvas> BackgroundCanvasUI;  // optional, drawn 30 below the main canvas; found as
                                                        // the child "background_canvas" when not set
    bool IsPopScene = false;
    std::vector<std::string> raycasters;  // input-block tokens; input is on only while empty
    std::string SceneState;
    std::function<void()> OnEscClick;
    SceneEvent events;
    double TimeSinceSceneLoad = 0;  // seconds of unscaled time

    // The scene's numeric identity, unique in the process.
    int GetInstanceID() const { return instance_id_; }
    // The tag every effect animation of this scene carries.
    std::string EffectTag() const;

    // One transition: busy key and input block while the effect runs, doing_event now, scene_state at the end.
    virtual void PlayEffect(const SceneEffect& effect, float duration, const std::string& doing_event,
                            const std::string& scene_state, bool showing, std::function<void()> callback);
    // A scene that returns true has started its own animation and calls the callback when it is done.
    virtual bool CustomizeOpenEffect(std::function<void()> callback, float duration);
    virtual bool CustomizeCloseEffect(std::function<void()> callback, float duration);
    // Jumps any running effect of this scene to its end, so its completion runs now and only once.
    void FinishEffects();

    void SetSceneState(const std::string& state);
    bool Available() const { return SceneState == "Opened" || SceneState == "Showed"; }

    void UpdateLayer(int layer);
    int GetLayer();

    void AppendGraphicRaycaster(std::string& token);
    void DeleteGraphicRaycaster(const std::string& token);
    void ClearGraphicRaycasters();
    bool GetGraphicRaycaster();

    void EventInvoke(const std::string& key);
    uint64_t AddListener(SceneEvent::Listener listener) { return events.AddListener(std::move(listener)); }
    void RemoveListener(uint64_t id) { events.RemoveListener(id); }
    void RemoveAllListeners() { events.RemoveAllListeners(); }

    // What the effects animate: the main canvas, its root rect, its opacity group and the scaler's height.
    engine::Canvas* GetUICanvas();
    engine::Canvas* GetBackgroundCanvas();
    engine::Node* CanvasRoot();
    engine::CanvasGroup* GetCanvasGroup();
    float ReferenceHeight();  // reference pixels
    // Puts the canvas root back in place at full size and opacity, as a scene being shown again needs.
    void ResetPlacement();

    // Raised with the state name on every state entry, alongside events (the scene sounds listen here).
    engine::Event<const std::string&>& SceneStateChanged() override { return state_changed_; }
    void Update() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "BaseScene"; }

private:
    void SetInput(bool on);
    std::string BusyKey() const;

    int instance_id_;
    engine::Event<const std::string&> state_changed_;
};

}  // namespace Corvinel::ScenesManager
