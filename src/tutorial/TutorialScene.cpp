// Page pictures are set from code by name, so the pages can be rendered from the real table after the
// rest of the art is packed.
#include "tutorial/TutorialScene.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/input/PointerListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "framework/BindClick.h"
#include "framework/LoaderHelper.h"
#include "framework/MyAudioHelper.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"

namespace cardeloom {

using Corvinel::Helpers::LoaderHelper;
using Corvinel::ScenesManager::MySceneManager;
using Corvinel::ScenesManager::SceneEffects;

namespace {
// Shown on the dot of the current page; every other dot gets kDotOff.
constexpr const char* kDotOn = "Assets/Builds/common/textures/play_tutorial/dian1.png";
constexpr const char* kDotOff = "Assets/Builds/common/textures/play_tutorial/dian2.png";

std::shared_ptr<engine::Sprite> LoadSprite(const std::string& name) {
    return LoaderHelper::Get()->GetAsset<engine::Sprite>(name);
}
}  // namespace

// The name is built from the 1-based number, so page 1 gives a path ending in
// play_tutorial/page_1.png. No range check here: callers pass 1 to kPages.
std::string TutorialScene::PagePicture(int page) {
    return "Assets/Builds/common/textures/play_tutorial/page_" + std::to_string(page) + ".png";
}

TutorialScene* TutorialScene::Open(std::function<void()> callback) {
    auto* scene = MySceneManager::GetDefault()->Popup<TutorialScene>("tutorial_scene.prefab",
                                                                     SceneEffects::DownFadeInEffect, {}, {}, 0.8f);
    if (!scene) {
        engine::Log::Error("tutorial: the rules pages could not open; going on without them");
        // The caller waits on this callback to go on, so a failed popup runs it at once and
        // returns null; the caller must not use the result unchecked.
        if (callback) callback();
        return nullptr;
    }
    scene->callback_ = std::move(callback);
    return scene;
}

void TutorialScene::Bind(const std::string& path, std::function<void()> click) {
    Corvinel::BindClick(node(), path, std::move(click));
}

void TutorialScene::Start() {
    BaseScene::Start();
    // The listeners below hold this handle instead of a bare this, so one that fires after the
    // scene is destroyed finds it empty and does nothing.
    engine::Handle<TutorialScene> self(this);
    // Wraps an action so that it runs only while the scene exists and is Available(); otherwise
    // the click is dropped. The action reads page_ when clicked, not when bound, so next always
    // counts from the page now showing.
    auto when_available = [self](auto action) {
        return [self, action] {
            if (self && self->Available()) action(self.get());
        };
    };
    Bind("main_canvas/root/title_background/close_button",
         when_available([](TutorialScene* s) { s->CloseTutorial(); }));
    Bind("main_canvas/root/close_button", when_available([](TutorialScene* s) { s->CloseTutorial(); }));
    Bind("main_canvas/root/previous_button", when_available([](TutorialScene* s) { s->ShowPage(s->page_ - 1); }));
    Bind("main_canvas/root/next_button", when_available([](TutorialScene* s) { s->ShowPage(s->page_ + 1); }));
    if (engine::Node* area = node()->Find("main_canvas/root/swipe_area")) {
        auto* swipe = area->GetComponent<engine::PointerListener>();
        if (!swipe) swipe = area->AddComponent<engine::PointerListener>();
        swipe->RemoveAllBindings();
        swipe->onBeginDrag.AddListener([](engine::PointerEventData&) {});
        swipe->onEndDrag.AddListener([self](engine::PointerEventData& d) {
            if (!self || !self->Available()) return;
            // Pointer travel is divided by the canvas scale to get canvas units, so a swipe needs
            // the same share of the layout at any scale. At scale 0.5 a drag of 60 to the left
            // gives -120, which just reaches kSwipeDistance and turns to the next page. The 0.001
            // floor prevents a division by zero.
            float dx =
                (d.position.x - d.pressPosition.x) / std::max(0.001f, self->GetUICanvas()->node()->localScale().x);
            if (dx <= -kSwipeDistance) self->ShowPage(self->page_ + 1);
            else if (dx >= kSwipeDistance) self->ShowPage(self->page_ - 1);
        });
    }
    // A picture whose node, image or sprite is not found is skipped, and the prefab's own sprite
    // stays.
    for (int p = 1; p <= kPages; ++p)
        if (engine::Node* picture = node()->Find("main_canvas/root/tutorial_" + std::to_string(p) + "/picture"))
            if (auto* image = picture->GetComponent<engine::Image>())
                if (auto sprite = LoadSprite(PagePicture(p))) image->sprite = sprite;
    ShowPage(1);
}

void TutorialScene::ShowPage(int page) {
    // Buttons and swipes pass page_ ± 1 without checking the ends; a swipe onward from page 6 asks
    // for 7 and stops here, with no sound and no change.
    if (page < 1 || page > kPages) return;
    // page_ starts at 1, so the ShowPage(1) call in Start is silent and only real page turns
    // click.
    if (page != page_) Corvinel::Helpers::MyAudioHelper::PlaySound("button");
    page_ = page;
    auto dot_on = LoadSprite(kDotOn), dot_off = LoadSprite(kDotOff);
    for (int p = 1; p <= kPages; ++p) {
        if (engine::Node* n = node()->Find("main_canvas/root/tutorial_" + std::to_string(p))) n->SetActive(p == page);
        if (engine::Node* dot = node()->Find("main_canvas/root/point_" + std::to_string(p)))
            if (auto* image = dot->GetComponent<engine::Image>()) image->sprite = p == page ? dot_on : dot_off;
    }
    // On page 1 this button stays visible but is greyed and can't be pressed, whereas the next
    // button is hidden on the last page, where the close button appears.
    if (engine::Node* previous = node()->Find("main_canvas/root/previous_button")) {
        if (auto* button = previous->GetComponent<engine::Button>()) button->interactable = page > 1;
        if (auto* image = previous->GetComponent<engine::Image>())
            image->material = page > 1 ? engine::Material::Default : engine::Material::Grey;
    }
    if (engine::Node* next = node()->Find("main_canvas/root/next_button")) next->SetActive(page < kPages);
    if (engine::Node* close = node()->Find("main_canvas/root/close_button")) close->SetActive(page == kPages);
}

void TutorialScene::CloseTutorial() {
    // Two buttons lead here, and a second press must neither close the scene twice nor take the
    // already moved callback.
    if (closing_) return;
    closing_ = true;
    // What comes next starts once the screen below is back, so its own greetings are not played half-hidden.
    auto callback = std::make_shared<std::function<void()>>(std::move(callback_));
    MySceneManager* manager = MySceneManager::GetDefault();
    BaseScene* below = nullptr;
    // Ends with the last scene in the manager's list other than this one, or null when there is
    // none.
    for (BaseScene* s : manager->GetScenes())
        if (s != this) below = s;
    // The listener is added before Close, so a change to "Showed" made during Close is not missed.
    if (below && below->SceneState != "Showed") {
        engine::Handle<BaseScene> below_h(below);
        // The listener needs its own id to remove itself, but the id is known only after
        // AddListener returns, hence the shared slot.
        auto id = std::make_shared<uint64_t>(0);
        *id = below->AddListener([callback, id, below_h](const std::string& state, BaseScene*) {
            if (state != "Showed" || !*callback) return;
            // Moved into a local first, because removing the listener can destroy this lambda and
            // its captures; after that only run is touched.
            auto run = std::move(*callback);
            *callback = nullptr;
            if (below_h) below_h->RemoveListener(*id);
            run();
        });
    }
    manager->Close(this, SceneEffects::DownFadeOutEffect);
    // Covers the cases with nothing to wait for: no other scene, or one already showing. If the
    // listener fired during Close, the callback is empty by now and is not run again. Only locals
    // are used after Close.
    if (!below || below->SceneState == "Showed") {
        if (*callback) (*callback)();
    }
}

}  // namespace cardeloom
