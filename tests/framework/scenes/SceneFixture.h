// A headless world with scene objects built in code: each has a scaled canvas with a root rect and a button,
// and records every state its scene enters.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/input/EventSystem.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/EscapeInputHelper.h"
#include "framework/MyStackHelper.h"
#include "framework/ScenesManager/BackgroundHelper.h"
#include "framework/ScenesManager/MySceneManager.h"

namespace scenes_test {

using Corvinel::ScenesManager::BaseScene;
using Corvinel::ScenesManager::MySceneManager;

// Gives each test a fresh headless world and resets the static state that would otherwise pass
// from one test to the next. Open and Pop build a scene object and hand it to the default manager,
// by Navigation and by Popup. Settle and Clicked then move time on and tap the button through the
// harness. The lists returned by Log belong to the fixture and stay valid until the test is over.
class SceneFixture : public ::testing::Test {
protected:
    // At 120 frames a second, the 0.05 s run in Open is six frames.
    static constexpr double kFrame = 1.0 / 120;
    std::unique_ptr<engine::testing::Harness> harness;

    void SetUp() override {
        engine::Screen::main().SetSize(1080, 1920);
        harness = std::make_unique<engine::testing::Harness>(kFrame, engine::DisplayInfo{1080, 1920});
        // The stack and the hand gate are static, so entries from an earlier test would still be
        // there without this.
        Corvinel::Helpers::MyStackHelper::ClearStack();
        Corvinel::Helpers::MyStackHelper::hand_gate = {};
    }
    void TearDown() override {
        // The harness goes while logs_ still exists, so a listener called during teardown still
        // has a list to write to.
        harness.reset();
        Corvinel::Helpers::MyStackHelper::ClearStack();
        engine::Screen::main().SetSize(1080, 1920);
    }

    MySceneManager* Default() { return MySceneManager::GetDefault(); }
    Corvinel::ScenesManager::BackgroundHelper* Dimmer() { return Corvinel::ScenesManager::BackgroundHelper::Get(); }
    Corvinel::Helpers::EscapeInputHelper* Escape() { return Corvinel::Helpers::EscapeInputHelper::Get(); }

    // A scene object: canvas "main_canvas" (1080 x 1920 reference) with a full-screen "root" and a button on it.
    static engine::Node* MakeSceneObject(const std::string& name, bool background_canvas = false) {
        engine::Node* n = engine::World::Current()->CreateNode(name);
        engine::Node* canvas = n->CreateChild("main_canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        engine::Node* root = canvas->CreateChild("root");
        // The root takes its size from the canvas, so effects that move it by a screen height have
        // a full-screen rect to move.
        root->StretchToParent();
        engine::Node* button = root->CreateChild("button");
        button->SetSizeDelta({300, 120});
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>();
        if (background_canvas) n->CreateChild("background_canvas")->AddComponent<engine::Canvas>();
        return n;
    }

    // Every state name each scene was notified with, in order.
    std::vector<std::string>& Log(BaseScene* scene) {
        // Each list has its own heap allocation. Held by value, the lists would move when logs_
        // grows, and the references and listener pointers given out earlier would dangle.
        auto& slot = logs_.emplace_back(std::make_unique<std::vector<std::string>>());
        auto* log = slot.get();
        // Records only what happens from now on; call Log before the step whose states matter.
        scene->AddListener([log](const std::string& s, BaseScene*) { log->push_back(s); });
        return *log;
    }

    template <class T = BaseScene>
    T* Open(const std::string& name) {
        auto* s = Default()->Navigation<T>(MakeSceneObject(name), {}, {}, 0.8f);
        // Lets the navigation get through its first frames before the test goes on. Pop runs no
        // time, so its callers must do so themselves.
        harness->RunSeconds(0.05);
        return s;
    }
    template <class T = BaseScene>
    T* Pop(const std::string& name, Corvinel::ScenesManager::SceneEffect hide = {}) {
        return Default()->Popup<T>(MakeSceneObject(name), {}, hide, {}, 0.8f);
    }
    void Settle(double seconds = 1.5) { harness->RunSeconds(seconds); }
    // The path must match the names given in MakeSceneObject.
    bool Clicked(engine::Node* scene_object) { return harness->Tap(scene_object->Find("main_canvas/root/button")); }

private:
    std::vector<std::unique_ptr<std::vector<std::string>>> logs_;
};

}  // namespace scenes_test
