// The group queue, package reads and downloads with their retry waits, text tasks and request tasks.
#include "framework/Tasks.h"

#include "engine/assets/AssetPaths.h"
#include "engine/core/World.h"
#include "framework/ContentRequest.h"
#include "framework/FileHelper.h"
#include "framework/Localization.h"
#include "framework/StreamAssetHelper.h"

namespace Corvinel::Tasks {

using engine::AssetBundle;
using Helpers::FileHelper;

namespace {
std::string FileName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
std::string Below(const std::string& root, const std::string& path) { return root + "/" + path; }

class OfflineRequest : public ContentRequest {
public:
    std::shared_ptr<ContentLookup> Locate(const ContentQuery&) override {
        auto l = std::make_shared<ContentLookup>();
        l->done = true;
        return l;
    }
    std::shared_ptr<ContentTransfer> Fetch(const std::string&) override {
        auto t = std::make_shared<ContentTransfer>();
        t->done = true;
        t->error = "no content server";
        return t;
    }
    bool Configured() const override { return false; }
};
ContentRequest* g_request = nullptr;
}  // namespace

ContentRequest& ContentRequest::Current() {
    static OfflineRequest offline;
    return g_request ? *g_request : offline;
}
void ContentRequest::SetCurrent(ContentRequest* request) { g_request = request; }

const char* DownloadStyleName(DownloadStyle style) {
    switch (style) {
        case DownloadStyle::ReadOrDownload: return "ReadOrDownload";
        case DownloadStyle::Read: return "Read";
        case DownloadStyle::Download: return "Download";
        case DownloadStyle::ReadAndDownload: return "ReadAndDownload";
    }
    return "ReadOrDownload";
}

engine::Node* BaseTask::GetGroup(const std::string& name) {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    for (auto* root : world->roots())
        if (root->name() == name && !root->IsDestroying()) return root;
    return world->CreateNode(name);
}

void BaseTask::TryRun() {
    engine::Node* group = node() ? node()->parent() : nullptr;
    if (!group) {
        if (State == TaskState::Ready) RunTask();
        return;
    }
    BaseTask* first_ready = nullptr;
    for (auto* child : group->children()) {
        if (child->IsDestroying() || !child->activeInHierarchy()) continue;
        auto* task = child->GetComponent<BaseTask>();
        if (!task) continue;
        if (task->State == TaskState::Running) return;
        if (!first_ready && task->State == TaskState::Ready) first_ready = task;
    }
    if (first_ready) first_ready->RunTask();
}

void BaseTask::Reload() {
    if (State != TaskState::Completed) return;
    State = TaskState::Ready;
    TryRun();
}

// Package tasks.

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
        for (auto& b : AssetBundle::GetAllLoadedAssetBundles()) loaded = loaded || FileHelper::IsSameFile(b->name(), path);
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
                co_await DownloadRunning(out);
            }
            break;
        case DownloadStyle::Read:
            co_await ReadLocalRunning(out);
            // A missing local copy ends the task instead of holding up the rest of its group for ever.
            if (!*out) State = TaskState::Completed;
            break;
        case DownloadStyle::Download: co_await DownloadRunning(out); break;
        case DownloadStyle::ReadAndDownload:
            co_await ReadLocalRunning(out);
            if (*out) Changed.Invoke(this, *out);
            *out = nullptr;
            co_await DownloadRunning(out);
            break;
    }
    Invoke(*out);
}

engine::Routine AssetBundleTask::ReadLocalRunning(std::shared_ptr<AssetBundlePtr> out) {
    for (auto& b : AssetBundle::GetAllLoadedAssetBundles())
        if (FileHelper::IsSameFile(b->name(), TaskId)) {
            *out = b;
            co_await engine::NextFrame();
            co_return;
        }
    std::string persistent = Below(engine::AssetPaths::persistentDataPath(), TaskId);
    std::string shipped = Below(engine::AssetPaths::streamingAssetsPath(), TaskId);
    std::string from;
    if (FileHelper::Exists(persistent)) from = persistent;
    else if (Helpers::StreamAssetHelper::Get()->IsAtStreamAsset(TaskId)) from = shipped;
    if (from.empty()) co_return;
    // Polled by hand: g++ 12 frees locals captured by a lambda handed to co_await.
    auto req = AssetBundle::LoadFromFileAsync(from);
    while (!req->isDone()) co_await engine::NextFrame();
    *out = req->assetBundle();
    // Another task may have loaded the same package meanwhile; the loaded list refuses a second copy.
    if (!*out)
        for (auto& b : AssetBundle::GetAllLoadedAssetBundles())
            if (FileHelper::IsSameFile(b->name(), TaskId)) *out = b;
}

engine::Routine AssetBundleTask::DownloadRunning(std::shared_ptr<AssetBundlePtr> out) {
    // Locals live outside the loop and waits are polled by hand, which g++ 12 gets right.
    std::shared_ptr<ContentLookup> lookup;
    std::shared_ptr<ContentTransfer> transfer;
    std::string error, persistent;
    AssetBundlePtr parsed, bundle;
    while (true) {
        lookup = ContentRequest::Current().Locate({TaskId, Tag, Progress, false});
        while (!lookup->done) co_await engine::NextFrame();
        if (!lookup->reached) {
            Progress = 0;
            Tag = "connect error";
            co_await engine::Wait(GetWaitForSeconds());
            continue;
        }
        if (lookup->address.empty()) {
            engine::Log::Warning("你已经被服务器屏蔽下载: {}", TaskId);
            Progress = 0;
            Tag = "shield user";
            co_await engine::Wait(GetWaitForSeconds());
            continue;
        }
        transfer = ContentRequest::Current().Fetch(lookup->address);
        while (!transfer->done) {
            Progress = transfer->progress;
            co_await engine::NextFrame();
        }
        if (!transfer->error.empty()) {
            engine::Log::Warning("下载<color=green>{}</color>失败: {}", TaskId, transfer->error);
            Tag = transfer->error;
            co_await engine::Wait(GetWaitForSeconds());
            continue;
        }
        // The new package is checked before the loaded one goes, so a broken download never takes away a
        // package that works.
        error.clear();
        parsed = AssetBundle::Open(transfer->bytes, FileName(TaskId), &error);
        bundle = nullptr;
        if (parsed) {
            for (auto& b : AssetBundle::GetAllLoadedAssetBundles())
                if (FileHelper::IsSameFile(b->name(), parsed->name())) b->Unload(false);
            bundle = AssetBundle::LoadFromMemory(transfer->bytes, FileName(TaskId));
        }
        if (!bundle) {
            engine::Log::Warning("下载<color=green>{}</color>完成,但解压失败 ({})", TaskId, error);
            Progress = 1;
            Tag = "decompress error";
            co_await engine::Wait(GetWaitForSeconds());
            continue;
        }
        Progress = 1;
        Helpers::AssetBundleCacheHelper::CacheBundle(bundle->name());
        persistent = Below(engine::AssetPaths::persistentDataPath(), TaskId);
        if (AssetBundle::IsSafeEntryName(TaskId)) FileHelper::SaveBytes(persistent, transfer->bytes);
        else engine::Log::Warning("not saving {}: the path leaves the data folder", TaskId);
        engine::Log::Info("下载成功: <color=green>{}</color> ，是否保存成功：{}", TaskId, FileHelper::Exists(persistent));
        *out = bundle;
        Localization::LocalizationHelper::Clear();
        co_return;
    }
}

// Text tasks.

ContentTask* ContentTask::Create(const std::string& path, DownloadStyle style) {
    engine::Node* group = GetGroup(std::string("Content:") + DownloadStyleName(style));
    if (!group) return nullptr;
    for (auto* child : group->children())
        if (auto* t = child->GetComponent<ContentTask>(); t && !child->IsDestroying() && t->TaskId == path && t->style == style)
            return t;
    engine::Node* n = group->CreateChild(std::string("Content: ") + path + " = " + DownloadStyleName(style));
    auto* task = n->AddComponent<ContentTask>();
    task->style = style;
    task->TaskId = path;
    return task;
}

void ContentTask::RunTask() {
    if (State != TaskState::Ready) return;
    State = TaskState::Running;
    StartRoutine(RunTaskRunning());
}

std::string ContentTask::ReadLocal() const {
    std::string persistent = Below(engine::AssetPaths::persistentDataPath(), TaskId);
    if (FileHelper::Exists(persistent)) return FileHelper::ReadText(persistent);
    return FileHelper::ReadText(Below(engine::AssetPaths::streamingAssetsPath(), TaskId));
}

engine::Routine ContentTask::RunTaskRunning() {
    auto out = std::make_shared<std::string>();
    bool read = style != DownloadStyle::Download;
    if (read) *out = ReadLocal();
    if (style == DownloadStyle::ReadAndDownload && !out->empty()) Changed.Invoke(this, std::make_shared<std::string>(*out));
    bool download = style == DownloadStyle::Download || style == DownloadStyle::ReadAndDownload ||
                    (style == DownloadStyle::ReadOrDownload && out->empty());
    if (download) co_await DownloadRunning(out);
    if (style == DownloadStyle::Read) State = TaskState::Completed;
    Invoke(out->empty() && style == DownloadStyle::Read ? nullptr : out);
}

engine::Routine ContentTask::DownloadRunning(std::shared_ptr<std::string> out) {
    // Locals live outside the loop and waits are polled by hand, which g++ 12 gets right.
    std::shared_ptr<ContentLookup> lookup;
    std::shared_ptr<ContentTransfer> transfer;
    while (true) {
        lookup = ContentRequest::Current().Locate({TaskId, Tag, Progress, true});
        while (!lookup->done) co_await engine::NextFrame();
        if (!lookup->reached || lookup->address.empty()) {
            Progress = 0;
            Tag = lookup->reached ? "shield user" : "connect error";
            co_await engine::Wait(GetWaitForSeconds());
            continue;
        }
        transfer = ContentRequest::Current().Fetch(lookup->address);
        while (!transfer->done) {
            Progress = transfer->progress;
            co_await engine::NextFrame();
        }
        if (!transfer->error.empty()) {
            engine::Log::Warning("下载失败: {}", transfer->error);
            Tag = transfer->error;
            co_await engine::Wait(GetWaitForSeconds());
            continue;
        }
        Progress = 1;
        *out = transfer->bytes;
        co_return;
    }
}

// Request tasks.

RequestTask* RequestTask::Find(const std::string& path) {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    for (auto* t : world->FindObjectsOfType<RequestTask>())
        if (t->TaskId == path && !t->node()->IsDestroying()) return t;
    return nullptr;
}

RequestTask* RequestTask::Create(const std::string& path, RequestFn request, const std::string& group) {
    if (auto* t = Find(path)) return t;
    engine::Node* g = GetGroup(group);
    if (!g) return nullptr;
    auto* task = g->CreateChild("Content: " + path)->AddComponent<RequestTask>();
    task->TaskId = path;
    task->Request = std::move(request);
    return task;
}

void RequestTask::RunTask() {
    if (State != TaskState::Ready || !Request) return;
    State = TaskState::Running;
    engine::Handle<RequestTask> self(this);
    StartRoutine(Request([self](std::shared_ptr<void> result) {
        if (self) self->Invoke(std::move(result));
    }));
}

}  // namespace Corvinel::Tasks
