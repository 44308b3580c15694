// Starting a button tutorial: hold input briefly, hold the back key, lay the mask over the button's screen,
// add the bubble and the bobbing arrow, and let the tutorial on the mask watch for its end.
#include "tutorial/TutorialHelper.h"

#include <cstdint>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "framework/LoaderHelper.h"
#include "framework/MyStackHelper.h"
#include "framework/ScenesManager/BaseScene.h"
#include "tutorial/ButtonTutorial.h"
#include "tutorial/CircleTutorial.h"
#include "tutorial/RectangleTutorial.h"
#include "tutorial/TutorialScene.h"

namespace cardeloom {

using Corvinel::Helpers::LoaderHelper;
using Corvinel::ScenesManager::BaseScene;

namespace {

// Builds the button tutorial out of prefabs and ties its parts together. StartButtonTutorial gets
// an overlay canvas from FindCanvas, puts the mask on it, and makes the bubble and arrow children
// of that mask, so they share its coordinates and its lifetime. A ButtonTutorial added to the mask
// then takes over the callback; before that point, failures report through the same callback. A
// missing bubble or arrow asset only leaves that part out.
engine::Node* InstantiateAsset(const std::string& name, engine::Node* parent) {
    auto prefab = LoaderHelper::Get()->GetAsset<engine::Prefab>(name);
    if (!prefab) {
        engine::Log::Error("tutorial: asset \"{}\" is not in any loaded package", name);
        return nullptr;
    }
    return engine::Instantiate(*prefab, parent);
}

// The scale is zeroed before the sequence is created, so the bubble does not appear at full size
// first. It then overshoots to 1.1 and settles at 1 after 0.4 seconds in all.
void PopIn(engine::Node* bubble) {
    bubble->SetLocalScale({0, 0, 1});
    engine::Sequence::Create()
        ->Append(engine::Tween::Scale(bubble, 1.1f, 0.25))
        ->Append(engine::Tween::Scale(bubble, 1.0f, 0.15))
        ->SetTarget(bubble);
}

}  // namespace

// The rect is relative to the button's centre, so its edges are offsets from that centre. For a
// 200 by 80 button at (100, 50) and a 40 by 60 arrow, RIGHT gives position (200, 50), bob (20, 0)
// and rotation -90. The bob is an offset from the position, not an end point.
TutorialHelper::ArrowPlacement TutorialHelper::PlaceArrow(Direction direction, engine::Vec2 at, engine::Rect r,
                                                          engine::Vec2 a) {
    float x_min = r.x, x_max = r.x + r.width, y_min = r.y, y_max = r.y + r.height;
    switch (direction) {
        case Direction::UP: return {{at.x, at.y + y_max + a.x / 2}, {0, a.y / 2}, 0};
        case Direction::DOWN: return {{at.x, at.y + y_min}, {0, -a.y / 2}, 180};
        case Direction::LEFT: return {{at.x + x_min, at.y}, {-a.x / 2, 0}, 90};
        case Direction::RIGHT: return {{at.x + x_max, at.y}, {a.x / 2, 0}, -90};
    }
    return {at, {0, 0}, 0};
}

void TutorialHelper::ViewTutorialScene(std::function<void()> callback) { TutorialScene::Open(std::move(callback)); }

engine::Canvas* TutorialHelper::FindCanvas(BaseScene* base_scene, const std::string& plot_canvas, int layer) {
    if (!base_scene || !base_scene->node()) return nullptr;
    engine::Node* holder = base_scene->node()->Find(plot_canvas);
    if (!holder) {
        holder = InstantiateAsset("tutorial_canvas", base_scene->node());
        if (!holder) return nullptr;
        // The new node takes the name searched for above, so the next call reuses it and
        // DestoryBackgroundCanvas can find it.
        holder->SetName(plot_canvas);
    }
    auto* canvas = holder->GetComponent<engine::Canvas>();
    if (!canvas) canvas = holder->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    // Set on reused canvases too, because the screen's layer may differ from the last call: layer
    // 10 plus 5 draws at 15.
    canvas->sortingOrder = base_scene->GetLayer() + layer;
    return canvas;
}

void TutorialHelper::DestoryBackgroundCanvas(BaseScene* base_scene, const std::string& plot_canvas) {
    if (!base_scene || !base_scene->node()) return;
    if (engine::Node* canvas = base_scene->node()->Find(plot_canvas))
        if (canvas->world()) canvas->world()->Destroy(canvas);
}

void TutorialHelper::StartButtonTutorial(engine::Node* tutorial_button, const std::string& message,
                                         engine::Vec2 dialog_position, Direction direction,
                                         engine::Vec2 arrow_offset_position, std::function<void()> callback,
                                         const std::string& base_tutorial_prefab) {
    // Captures the callback by reference, so it may only be used before the callback is moved into
    // Begin at the end. The callback runs inside this call, before StartButtonTutorial returns.
    auto give_up = [&callback](const char* why) {
        engine::Log::Warning("tutorial: button tutorial not shown: {}", why);
        if (callback) callback();
    };
    if (!tutorial_button) return give_up("no button");
    Corvinel::Helpers::MyStackHelper::AppendInputBusy(0.1f, {});
    auto* scene = tutorial_button->GetComponentInParent<BaseScene>();
    engine::Canvas* canvas = FindCanvas(scene, "tutorial_canvas", kTutorialLayer);
    if (!canvas) return give_up("the button is on no screen, or the tutorial canvas is not loaded");
    engine::Node* mask = InstantiateAsset(base_tutorial_prefab, canvas->node());
    auto* tutorial = mask ? mask->GetComponent<BaseTutorial>() : nullptr;
    if (!tutorial) {
        // A mask without a tutorial has nothing to end it, so it is destroyed before giving up
        // rather than left over the screen.
        if (mask) mask->world()->Destroy(mask);
        return give_up("the mask asset has no tutorial");
    }
    // This must come before TargetBounds is asked below, since that call is given no target of its
    // own.
    tutorial->SetTarget(tutorial_button, true, kTargetScale);

    if (!message.empty())
        if (engine::Node* bubble = InstantiateAsset("tutorial_dialog_ui.prefab", mask)) {
            bubble->SetLocalPosition({dialog_position.x, dialog_position.y, 0});
            if (auto* label = bubble->GetComponentInChildren<engine::Label>()) label->SetText(message);
            PopIn(bubble);
        }

    engine::Rect bounds;
    // Without bounds there is no place for an arrow, but the tutorial still starts.
    if (tutorial->TargetBounds(bounds))
        if (engine::Node* arrow = InstantiateAsset("tutorial_arrow_ui.prefab", mask)) {
            engine::Vec2 centre = bounds.center();
            // Shifts the bounds to the form PlaceArrow expects: (300, 100) sized 200 by 80 has its
            // centre at (400, 140) and becomes (-100, -40) with the same size.
            engine::Rect around{bounds.x - centre.x, bounds.y - centre.y, bounds.width, bounds.height};
            engine::Rect a = arrow->LocalRect();
            ArrowPlacement p = PlaceArrow(direction, centre + arrow_offset_position, around, {a.width, a.height});
            arrow->SetLocalPosition({p.position.x, p.position.y, 0});
            arrow->SetLocalEulerAngles({0, 0, p.rotation});
            engine::Tween::LocalMove(arrow, {p.position.x + p.bob.x, p.position.y + p.bob.y, 0}, 1.0)
                ->SetEase(engine::Ease::InOutSine)
                ->SetLoops(-1, engine::LoopType::Yoyo);
        }

    auto* running = mask->AddComponent<ButtonTutorial>();
    // The button's address makes the key differ between buttons that exist together, so each
    // tutorial holds the back key under its own name.
    running->Begin(tutorial_button, "escape_busy_" + std::to_string(reinterpret_cast<std::uintptr_t>(tutorial_button)),
                   std::move(callback));
}

void RegisterTutorialComponents() {
    // One type stands for the whole set: once RectangleTutorial is registered, repeated calls skip
    // everything below.
    if (engine::ComponentRegistry::Has<RectangleTutorial>()) return;
    engine::ComponentRegistry::Register<RectangleTutorial>();
    engine::ComponentRegistry::Register<CircleTutorial>();
    engine::ComponentRegistry::Register<TutorialScene>([](TutorialScene& scene, const engine::PrefabFields& f) {
        f.ComponentRef<engine::Canvas>("ui_canvas", [&scene](engine::Canvas* c) {
            // An unresolved reference leaves UICanvas as it was.
            if (c) scene.UICanvas = c;
        });
    });
}

}  // namespace cardeloom
