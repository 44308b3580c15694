// Tutorial calls without their assets: logged, and the flow goes on.
#include "tutorial/TutorialHelper.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/LoaderHelper.h"

namespace cardeloom {

void TutorialHelper::ViewTutorialScene(std::function<void()> callback) {
    engine::Log::Info("tutorial: no rules pages in this build");
    if (callback) callback();
}

void TutorialHelper::StartButtonTutorial(const std::string& mask_prefab, engine::Node* button, int, const std::string&) {
    if (!button) return;
    if (!Corvinel::Helpers::LoaderHelper::Get()->GetAsset<engine::Prefab>(mask_prefab))
        engine::Log::Info("tutorial: mask {} is not loaded; {} is not highlighted", mask_prefab, button->name());
}

void TutorialHelper::DestoryBackgroundCanvas() {
    auto* world = engine::World::Current();
    if (!world) return;
    if (auto* canvas = world->Find("tutorial_canvas")) world->Destroy(canvas);
}

}  // namespace cardeloom
