// Default packages and the background refresh against the server's manifest.
#include "framework/BundleHelper.h"

#include <fmt/format.h>

#include <map>

#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "framework/AssetBundleTask.h"
#include "framework/ContentRequest.h"
#include "framework/FileHelper.h"
#include "framework/FrameworkComponents.h"
#include "framework/LoaderHelper.h"
#include "framework/PlatformHelper.h"
#include "framework/StreamAssetHelper.h"
#include "framework/StringExtension.h"

namespace Corvinel::Helpers {

using engine::AssetBundle;
using engine::AssetBundleManifest;
using Platform::PlatformHelper;
using Tasks::AssetBundleTask;
using Tasks::DownloadStyle;

namespace {
// Finds, loads and refreshes the asset packages kept under one root folder. ConfigureFolders has
// to run first, as the other routines build their paths from the folders it sets. A refresh reads
// the shipped manifest, downloads the server's, and starts a separate download for each package it
// selects. The hash belonging to a download is written to a text file beside the package only once
// that package has arrived, and later refreshes read it back.
std::string Root() { return PlatformHelper::GetBundleRootPath(); }
// The root names both folder and file: a root "demo" gives "demo/demo.assetbundle".
std::string ManifestPath() { return fmt::format("{0}/{0}.assetbundle", Root()); }
}  // namespace

void BundleHelper::ConfigureFolders(const std::string& shipped_dir, const std::string& persistent_dir) {
    engine::AssetPaths::SetStreamingAssetsPath(shipped_dir);
    engine::AssetPaths::SetPersistentDataPath(persistent_dir);
    // Follows the two folder calls because the resource root is derived from the shipped folder.
    engine::Resources::SetRoot(engine::AssetPaths::Shipped("Resources"));
    StreamAssetHelper::Reset();
    engine::RegisterEngineComponents();
    RegisterFrameworkComponents();
}

bool BundleHelper::IsAtLocal(const std::string& file_name) {
    std::string path = Root() + "/" + file_name;
    if (FileHelper::Exists(engine::AssetPaths::persistentDataPath() + "/" + path)) return true;
    return StreamAssetHelper::Get()->IsAtStreamAsset(path);
}

void BundleHelper::LoadDefaultBundles(std::function<void()> callback) {
    std::vector<std::string> names;
    for (const char* n : {kDefaultBundle})
        if (IsAtLocal(n)) names.emplace_back(n);
    std::string joined;
    for (auto& n : names) joined += (joined.empty() ? "" : "\n") + n;
    engine::Log::Info("真实加载的资源列表：{}", joined);
    if (names.empty()) {
        if (callback) callback();
        return;
    }
    LoaderHelper::Get()->LoadBundles(names, std::move(callback));
}

void BundleHelper::LoadDefaultBundles(const std::string& asset_bundle, std::function<void()> callback) {
    if (!IsAtLocal(asset_bundle)) {
        if (callback) callback();
        return;
    }
    LoaderHelper::Get()->LoadBundles({asset_bundle}, std::move(callback));
}

// The suffix is added to the full name: "demo/common.assetbundle" gives
// "demo/common.assetbundle.txt" in the persistent folder.
std::string BundleHelper::HashFile(const std::string& bundle_path) {
    return engine::AssetPaths::persistentDataPath() + "/" + bundle_path + ".txt";
}

void BundleHelper::DownloadAssetbundles() {
    if (!Tasks::ContentRequest::Current().Configured()) {
        engine::Log::Info("no content server configured; the packages stay as they are on this device");
        return;
    }
    std::string manifest_path = ManifestPath();
    std::string shipped_bytes = FileHelper::ReadText(engine::AssetPaths::Shipped(manifest_path));
    // Without a shipped manifest the refresh ends here, before the server is asked for anything.
    if (shipped_bytes.empty()) return;
    // The shipped manifest is small: read it at once, without joining the loaded list.
    std::string error;
    auto shipped = AssetBundle::Open(shipped_bytes, Root() + ".assetbundle", &error);
    if (!shipped) {
        engine::Log::Warning("shipped manifest package unreadable: {}", error);
        return;
    }
    std::map<std::string, std::string> shipped_hashes;
    if (auto m = shipped->LoadAsset<AssetBundleManifest>("assetbundlemanifest"))
        for (auto& n : m->GetAllAssetBundles()) shipped_hashes[n] = m->GetAssetBundleHash(n).ToString();

    auto* task = AssetBundleTask::Create(manifest_path, DownloadStyle::Download);
    if (!task) return;
    // The hashes are captured by copy, since the listener may run long after this function has
    // returned.
    task->AddListener([shipped_hashes](Tasks::NormalTask<AssetBundle>* t, std::shared_ptr<AssetBundle> bundle) {
        // The finished task's node is removed before the result is checked, so a failed download
        // leaves none behind.
        if (t && t->node()) engine::Destroy(t->node());
        if (!bundle) return;
        auto manifest = bundle->LoadAsset<AssetBundleManifest>("assetbundlemanifest");
        if (manifest) {
            for (auto& n : manifest->GetAllAssetBundles()) {
                std::string path = Root() + "/" + n;
                // The name comes from the downloaded manifest and is about to become a path on
                // disk. One that fails the check is skipped and the rest of the list goes on.
                if (!AssetBundle::IsSafeEntryName(path)) {
                    engine::Log::Warning("manifest lists a package outside the data folder: {}", n);
                    continue;
                }
                if (StreamAssetHelper::Get()->IsAtLocal(path)) continue;
                std::string hash = manifest->GetAssetBundleHash(n).ToString();
                std::string hash_file = HashFile(path);
                // A package that is not on the device has nothing to compare and goes straight to
                // the download.
                if (IsAtLocal(n)) {
                    // Trimmed so that a trailing line break in the file does not make equal hashes
                    // differ.
                    std::string saved = Extensions::StringExtension::Trim(FileHelper::ReadText(hash_file));
                    if (saved.empty())
                        if (auto it = shipped_hashes.find(n); it != shipped_hashes.end()) hash = it->second;
                    if (saved == hash) continue;
                }
                auto* download = AssetBundleTask::Create(path, DownloadStyle::Download);
                if (!download) continue;
                download->AddListener(
                    [hash, hash_file](Tasks::NormalTask<AssetBundle>*, std::shared_ptr<AssetBundle> b) {
                        // Saved only when the package arrived. After a failure the old hash file
                        // stays as it was, so the file never names a download that did not finish.
                        if (b) FileHelper::SaveText(hash_file, hash);
                    });
            }
        }
        // The manifest was loaded from this package, so the unload waits until the loop has read
        // it. The download listeners hold only strings and do not need it.
        bundle->Unload(true);
    });
}

}  // namespace Corvinel::Helpers
