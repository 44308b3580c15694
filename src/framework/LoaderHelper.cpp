// Loading named packages once, and the built-in resource names.
#include "framework/LoaderHelper.h"

#include <algorithm>

#include "framework/AssetBundleTask.h"
#include "framework/PlatformHelper.h"

namespace Corvinel::Helpers {

using Tasks::AssetBundleTask;
using Tasks::DownloadStyle;
using Tasks::NormalTask;

namespace {
// True for an empty list, which lets LoadBundles finish even when every package went missing.
bool AllLoaded(const std::vector<std::string>& bundles) {
    auto loaded = engine::AssetBundle::GetAllLoadedAssetBundles();
    for (auto& name : bundles) {
        bool found = false;
        for (auto& b : loaded) found = found || FileHelper::IsSameFile(b->name(), name);
        if (!found) return false;
    }
    return true;
}
}  // namespace

void LoaderHelper::LoadBundles(const std::vector<std::string>& bundles, std::function<void()> callback) {
    // Each task gets its own copy of the listener, so the callback and the missing list sit behind
    // shared pointers that all the copies see.
    auto pending = std::make_shared<std::function<void()>>(std::move(callback));
    // Names whose task ended without a package (nothing on the device, the download gave up): the game
    // goes on without them rather than waiting for ever.
    auto missing = std::make_shared<std::vector<std::string>>();
    auto listener = [bundles, pending, missing](NormalTask<engine::AssetBundle>* task,
                                                std::shared_ptr<engine::AssetBundle> b) {
        // A completed task without a package is final, so its name is recorded; a call in any
        // other state without a package leaves the list alone.
        if (task && !b && task->State == Tasks::TaskState::Completed) {
            engine::Log::Error("package {} could not be loaded; going on without it", task->TaskId);
            missing->push_back(task->TaskId);
        }
        // The task's node is removed only once it has delivered or completed; a task still under
        // way keeps it.
        if (task && task->node() && (b || task->State == Tasks::TaskState::Completed)) engine::Destroy(task->node());
        // Worked out afresh on each call, since the missing list grows. With packages a and b, a
        // arriving leaves b outstanding; if b then gives up, only a is wanted and the callback
        // runs.
        std::vector<std::string> wanted;
        for (auto& name : bundles)
            if (std::none_of(missing->begin(), missing->end(),
                             [&](auto& m) { return FileHelper::IsSameFile(m, name); }))
                wanted.push_back(name);
        if (*pending && AllLoaded(wanted)) {
            // Taken out and cleared before the call, so a listener that fires during or after the
            // callback finds nothing left to run.
            auto cb = std::move(*pending);
            *pending = nullptr;  // so it runs only once
            cb();
        }
    };
    std::string root = Platform::PlatformHelper::GetBundleRootPath();
    for (auto& b : bundles)
        if (auto* task = AssetBundleTask::Create(root + "/" + b, DownloadStyle::ReadOrDownload))
            task->AddListener(listener);
}

void LoaderHelper::ReadAhead(const std::vector<std::string>& bundles) {
    const std::string root = Platform::PlatformHelper::GetBundleRootPath();
    // Builds the same root + "/" + name path as LoadBundles. A package without a local file is
    // skipped here and left for LoadBundles to download.
    for (auto& b : bundles)
        if (std::string file = AssetBundleTask::LocalFile(root + "/" + b); !file.empty())
            engine::AssetBundle::ReadAhead(file);
}

void LoaderHelper::ReleaseAsset(const std::string& file_name) {
    // Goes through every loaded package and does not stop at the first, because several may
    // contain the same name.
    for (auto& b : engine::AssetBundle::GetAllLoadedAssetBundles())
        if (b->Contains(file_name)) b->Release(file_name);
}

// Packages are asked for the exact name, without the broad matching or the added ".prefab" of the
// lookups; the built-in resources are asked for the shortened path.
bool LoaderHelper::IsAssetInMemory(const std::string& file_name) const {
    if (file_name.empty()) return false;
    for (auto& b : engine::AssetBundle::GetAllLoadedAssetBundles())
        if (b->Contains(file_name)) return true;
    return engine::Resources::Exists(ResourcePath(file_name));
}

void LoaderHelper::UnloadAssetBundles(const std::vector<std::string>& file_names, bool unload_all_loaded_objects) {
    // Packages form the outer loop, so the order of the loaded list decides which one goes, not
    // the order of file_names. At most one is unloaded per call.
    for (auto& b : engine::AssetBundle::GetAllLoadedAssetBundles())
        for (auto& n : file_names)
            if (FileHelper::IsSameFile(b->name(), n)) {
                b->Unload(unload_all_loaded_objects);
                return;  // objects nobody references any more are freed with their last reference
            }
}

std::string LoaderHelper::ResourcePath(const std::string& file_name) {
    std::string p = file_name;
    // 10 and 11 are the lengths of "Resources/" and "/Resources/". "Assets/Resources/ui/logo.png"
    // becomes "ui/logo"; a name with neither part loses only its extension.
    if (p.rfind("Resources/", 0) == 0) p = p.substr(10);
    else if (auto at = p.find("/Resources/"); at != std::string::npos) p = p.substr(at + 11);
    return FileHelper::GetFileNameWithoutExtension(p);
}

std::string LoaderHelper::WithPrefabExtension(const std::string& file_name) {
    auto slash = file_name.find_last_of('/');
    // Only the part after the last slash is tested, so a dot in a folder does not count:
    // "v1.2/panel" becomes "v1.2/panel.prefab", while "ui/panel.prefab" stays as it is.
    std::string last = slash == std::string::npos ? file_name : file_name.substr(slash + 1);
    return last.find('.') == std::string::npos ? file_name + ".prefab" : file_name;
}

}  // namespace Corvinel::Helpers
