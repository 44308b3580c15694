// Start-up: settings fixed for the whole process, then the first packages and the root object. When the root
// prefab cannot be found the root object is built here, so a damaged package never leaves a blank window.
#include "app/SolitaireSplash.h"

#include <algorithm>

#include "app/SolitaireApp.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/ui/Screen.h"
#include "flow/MySolitaireHelper.h"
#include "framework/BundleHelper.h"
#include "framework/LoaderHelper.h"
#include "themes/ThemeHelper.h"

namespace cardeloom {

using Corvinel::Helpers::LoaderHelper;

int SolitaireSplash::FrameRateFor(int refresh_rate) { return refresh_rate >= 60 ? 120 : 30; }

bool SolitaireSplash::RotatesFreely(int width, int height) {
    int longer = std::max(width, height), shorter = std::min(width, height);
    if (shorter <= 0) return false;
    return static_cast<float>(longer) / static_cast<float>(shorter) < 1.5f;
}

void SolitaireSplash::Awake() {
    engine::Device::FixCulture();
    engine::Time::setTargetFrameRate(FrameRateFor(engine::Screen::main().refreshRate));
}

void SolitaireSplash::Start() {
    auto& screen = engine::Screen::main();
    if (RotatesFreely(screen.width, screen.height)) {
        engine::Log::Error("当前分辨率接近矩形");
        screen.orientation = engine::ScreenOrientation::AutoRotation;
    } else {
        engine::Log::Error("当前分辨率是长方形");
        screen.orientation = engine::ScreenOrientation::Portrait;
    }
    MySolitaireHelper::HurryStartUp(true);
    engine::Handle<SolitaireSplash> self(this);
    const std::vector<std::string> first = {"local.assetbundle", "config.assetbundle",
                                            "play_backgrounds_1.assetbundle"};
    // The packages load one after the other; their files are read side by side from here, the one the loading
    // screen waits for next as well.
    std::vector<std::string> ahead = first;
    ahead.push_back(Corvinel::Helpers::BundleHelper::kDefaultBundle);
    LoaderHelper::Get()->ReadAhead(ahead);
    LoaderHelper::Get()->LoadBundles(first, [self] {
        if (self) self->OnFirstBundles();
    });
}

void SolitaireSplash::OnFirstBundles() {
    ThemeHelper::DecodeWornPlayBackgroundAhead();
    engine::World* world = node()->world();
    world->Destroy(node());
    engine::Node* root = nullptr;
    if (auto prefab = LoaderHelper::Get()->GetAsset<engine::Prefab>(kRootPrefab))
        root = engine::Instantiate(*prefab, nullptr);
    if (root && !root->GetComponent<SolitaireApp>()) {
        engine::Log::Error("{} carries no SolitaireApp; adding one", kRootPrefab);
        root->AddComponent<SolitaireApp>();
    }
    if (!root) {
        engine::Log::Error("{} could not be loaded; building the root object in code", kRootPrefab);
        root = world->CreateNode("Tamblewick");
        root->AddComponent<SolitaireApp>();
    }
    if (auto text = LoaderHelper::Get()->GetAsset<engine::TextAsset>("build_version_time.txt"))
        engine::Log::Error("apk打包时间：{}", text->text());
}

}  // namespace cardeloom
