// A package task reuses a loaded copy, then the downloaded one, then the shipped one; a downloaded package
// replaces the loaded one only once it opens.
#include "framework/AssetBundleTask.h"

#include <filesystem>

#include "framework/FileHelper.h"
#include "framework/LocalizationHelper.h"
#include "framework/StreamAssetHelper.h"

namespace Corvinel::Tasks {

using engine::AssetBundle;
using Helpers::FileHelper;

namespace {
std::string FileName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

AssetBundleTask* AssetBundleTask::Find(const std::string& path, DownloadStyle style) {
    engine::Node* group = GetGroup(std::string("AssetBundle:") + DownloadStyleName(style));
    if (!group) return nullptr;
    for (auto* child : group->children()) {
        if (child->IsDestroying()) continue;
        if (auto* t = child->GetComponent<AssetBundleTask>(); t && t->TaskId == path && t->style == style) return t;
    }
    return nullptr;
}

AssetBundleTask* AssetBundleTask::Create(const std::string& path, DownloadStyle style) {
    AssetBundleTask* task = Find(path, style);
    if (task && task->State == TaskState::Completed) {
        bool loaded = false;
        for (auto& b : AssetBundle::GetAllLoadedAssetBundles())
            loaded = loaded || FileHelper::IsSameFile(b->name(), path);
        if (!loaded) {
            engine::Destroy(task->node());
            task = nullptr;
        }
    }
    if (task) return task;
    engine::Node* group = GetGroup(std::string("AssetBundle:") + DownloadStyleName(style));
    if (!group) return nullptr;
    engine::Node* n = group->CreateChild("Asset Bundle: " + path);
    task = n->AddComponent<AssetBundleTask>();
    task->style = style;
    task->TaskId = path;
    return task;
}

std::string AssetBundleTask::LocalFile(const std::string& path) {
    std::string persistent = engine::AssetPaths::persistentDataPath() + "/" + path;
    if (FileHelper::Exists(persistent)) return persistent;
    return Helpers::StreamAssetHelper::Get()->IsAtStreamAsset(path) ? engine::AssetPaths::Shipped(path) : "";
}

void AssetBundleTask::RunTask() {
    if (State != TaskState::Ready) return;
    State = TaskState::Running;
    if (StartRoutine(RunTaskRunning()) == 0 && State == TaskState::Running && !node()->activeInHierarchy())
        State = TaskState::Ready;  // an inactive task cannot run; it waits for its next turn
}

engine::Routine AssetBundleTask::RunTaskRunning() {
    auto out = std::make_shared<AssetBundlePtr>();
    switch (style) {
        case DownloadStyle::ReadOrDownload:
            co_await ReadLocalRunning(out);
            if (!*out) {
                engine::Log::Info("读取不到本地文件所以需要下载资源：{}", TaskId);
                co_await DownloadPackageRunning(out);
            }
            break;
        case DownloadStyle::Read: co_await ReadLocalRunning(out); break;
        case DownloadStyle::Download: co_await DownloadPackageRunning(out); break;
        case DownloadStyle::ReadAndDownload:
            co_await ReadLocalRunning(out);
            if (*out) Changed.Invoke(this, *out);
            *out = nullptr;
            co_await DownloadPackageRunning(out);
            break;
    }
    // A download that gave up ends the task, so its group goes on; a later Create makes a fresh one.
    if (!*out) State = TaskState::Completed;
    Invoke(*out);
}

engine::Routine AssetBundleTask::ReadLocalRunning(std::shared_ptr<AssetBundlePtr> out) {
    for (auto& b : AssetBundle::GetAllLoadedAssetBundles())
        if (FileHelper::IsSameFile(b->name(), TaskId)) {
            *out = b;
            co_await engine::NextFrame();
            co_return;
        }
    std::string persistent = PersistentFile();
    std::string shipped = engine::AssetPaths::Shipped(TaskId);
    const bool shipped_exists = Helpers::StreamAssetHelper::Get()->IsAtStreamAsset(TaskId);
    std::shared_ptr<engine::AssetBundleCreateRequest> req;
    std::string from;
    for (int source = 0; source < 2; ++source) {
        from = source == 0 ? persistent : shipped;
        if (source == 0 ? !FileHelper::Exists(persistent) : !shipped_exists) continue;
        // Polled by hand: g++ 12 frees locals captured by a lambda handed to co_await.
        req = AssetBundle::LoadFromFileAsync(from);
        while (!req->isDone()) co_await engine::NextFrame();
        *out = req->assetBundle();
        // Another task may have loaded the same package meanwhile; the loaded list refuses a second copy.
        if (!*out)
            for (auto& b : AssetBundle::GetAllLoadedAssetBundles())
                if (FileHelper::IsSameFile(b->name(), TaskId)) *out = b;
        if (*out) co_return;
        if (source == 0 && !req->error().empty()) RemoveDamagedCopy(persistent, req->error());
    }
}

void AssetBundleTask::RemoveDamagedCopy(const std::string& file, const std::string& why) {
    engine::Log::Error("the downloaded copy {} is damaged ({}); it is removed", file, why);
    std::error_code ec;
    std::filesystem::remove(file, ec);
    std::filesystem::remove(file + ".txt", ec);  // its saved hash: the next refresh downloads it again
}

engine::Routine AssetBundleTask::DownloadPackageRunning(std::shared_ptr<AssetBundlePtr> out) {
    auto bytes = std::make_shared<std::string>();
    auto bundle = std::make_shared<AssetBundlePtr>();
    const std::string name = FileName(TaskId);
    // Named, not a temporary: g++ 12 frees temporaries of a co_await expression too early.
    DownloadCheck check = [name, bundle, this](const std::string& received, std::string& reason) {
        // The new package is checked before the loaded one goes, so a broken download never takes away a
        // package that works.
        std::string error;
        AssetBundlePtr parsed = AssetBundle::Open(received, name, &error);
        if (parsed) {
            for (auto& b : AssetBundle::GetAllLoadedAssetBundles())
                if (FileHelper::IsSameFile(b->name(), parsed->name())) b->Unload(false);
            *bundle = AssetBundle::LoadFromMemory(received, name);
        }
        if (!*bundle) {
            engine::Log::Warning("下载<color=green>{}</color>完成,但解压失败 ({})", TaskId, error);
            reason = "decompress error";
            return false;
        }
        return true;
    };
    co_await DownloadRunning(bytes, check);
    if (!*bundle || bytes->empty()) co_return;
    Helpers::AssetBundleCacheHelper::CacheBundle((*bundle)->name());
    const std::string persistent = PersistentFile();
    if (AssetBundle::IsSafeEntryName(TaskId)) FileHelper::SaveBytes(persistent, *bytes);
    else engine::Log::Warning("not saving {}: the path leaves the data folder", TaskId);
    engine::Log::Info("下载成功: <color=green>{}</color> ，是否保存成功：{}", TaskId, FileHelper::Exists(persistent));
    *out = *bundle;
    Localization::LocalizationHelper::Clear();
}
}  // namespace Corvinel::Tasks
