// Start-up: settings fixed for the whole process, then the first packages and the root object. When the root
// prefab cannot be found the root object is built here, so a damaged package never leaves a blank window.
#include "app/SolitaireSplash.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/SolitaireApp.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/ui/PicturePrefetch.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "flow/MySolitaireHelper.h"
#include "framework/AssetBundleTask.h"
#include "framework/BundleHelper.h"
#include "framework/LoaderHelper.h"
#include "framework/PlatformHelper.h"
#include "themes/ThemeHelper.h"

namespace cardeloom {

using Corvinel::Helpers::LoaderHelper;

const std::vector<std::string> SolitaireSplash::kFirstPackages = {"local.assetbundle", "config.assetbundle",
                                                                  "play_backgrounds_1.assetbundle"};

void SolitaireSplash::ReadFirstPackagesAhead() {
    // The packages load one after the other; their files are read side by side from here, the one the loading
    // screen waits for next as well.
    std::vector<std::string> ahead = kFirstPackages;
    ahead.push_back(Corvinel::Helpers::BundleHelper::kDefaultBundle);
    LoaderHelper::ReadAhead(ahead);
}

std::shared_ptr<engine::Sprite> SolitaireSplash::LoadTablePicture() {
    // The theme tables and the default background, loaded now from the reads begun; the splash's loads of them
    // find them loaded. A missing one is not read ahead and is left to the splash, which says so.
    const std::string root = Corvinel::Platform::PlatformHelper::GetBundleRootPath();
    for (const char* b : {"config.assetbundle", "play_backgrounds_1.assetbundle"}) {
        const std::string file = Corvinel::Tasks::AssetBundleTask::LocalFile(root + "/" + b);
        if (file.empty()) continue;
        auto req = engine::AssetBundle::LoadFromFileAsync(file);
        while (!req->isDone()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return ThemeHelper::WornPlayBackground();
}

void SolitaireSplash::DecodeTablePictureAhead() {
    if (auto sprite = LoadTablePicture()) engine::PicturePrefetch::Soon(*sprite);
}

// A reported rate of 0 or 59 gives 30, while 90 gives the same 120 as 60 does.
int SolitaireSplash::FrameRateFor(int refresh_rate) { return refresh_rate >= 60 ? 120 : 30; }

bool SolitaireSplash::RotatesFreely(int width, int height) {
    int longer = std::max(width, height), shorter = std::min(width, height);
    // An empty or unknown size counts as not square, which keeps the portrait lock and avoids
    // dividing by zero.
    if (shorter <= 0) return false;
    // 2048 by 1536 gives 1.33 and rotates; 1920 by 1080 gives 1.78 and stays locked, as does
    // exactly 1.5.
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
    ReadFirstPackagesAhead();  // unless the program did already
    // The table picture takes longest to decode: it starts on a worker as soon as its package and the theme
    // tables are in.
    LoaderHelper::Get()->LoadBundles({"config.assetbundle", "play_backgrounds_1.assetbundle"},
                                     [] { ThemeHelper::DecodeWornPlayBackgroundAhead(); });
    LoaderHelper::Get()->LoadBundles(kFirstPackages, [self] {
        if (self) self->OnFirstBundles();
    });
}

void SolitaireSplash::OnFirstBundles() {
    // Fetched before this node is destroyed, since the fallback below still needs the world to
    // create its node.
    engine::World* world = node()->world();
    world->Destroy(node());
    engine::Node* root = nullptr;
    if (auto prefab = LoaderHelper::Get()->GetAsset<engine::Prefab>(kRootPrefab))
        root = engine::Instantiate(*prefab, nullptr);
    // A prefab without the component is still used; without SolitaireApp on the root, nothing
    // would start the play flow.
    if (root && !root->GetComponent<SolitaireApp>()) {
        engine::Log::Error("{} carries no SolitaireApp; adding one", kRootPrefab);
        root->AddComponent<SolitaireApp>();
    }
    // Covers both a missing prefab and an instantiation that gave no node.
    if (!root) {
        engine::Log::Error("{} could not be loaded; building the root object in code", kRootPrefab);
        root = world->CreateNode("Tamblewick");
        root->AddComponent<SolitaireApp>();
    }
    // Only logged, so a missing text is skipped without an error.
    if (auto text = LoaderHelper::Get()->GetAsset<engine::TextAsset>("build_version_time.txt"))
        engine::Log::Error("apk打包时间：{}", text->text());
}

}  // namespace cardeloom
