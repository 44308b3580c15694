// The group queue, package reads and downloads with their retry waits, text tasks and request tasks.
#include "framework/Tasks.h"

#include <filesystem>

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
// Runs queued loads one at a time within a group. TryRun picks the first ready task, RunTask marks
// it Running and starts its routine, and Invoke hands the result to the listeners and calls TryRun
// again for the next one. Package and text tasks look in the download folder before the shipped
// files and share DownloadRunning, which goes through ContentRequest::Current(). Invoke completes
// a task only for a non-null result, so a routine that may end with nothing sets Completed itself
// first; otherwise the group would stay blocked.
std::string FileName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
std::string Below(const std::string& root, const std::string& path) { return root + "/" + path; }

// Used while no other request object is set. Both answers come back already done, so a loop that
// polls them does not wait a frame.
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
// The pointer is not owned: the object must outlive its use here or be replaced first. Null brings
// the offline request back.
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
    // A root already being destroyed is passed over, since a task added to it would go with it; a
    // new root of the same name is created instead.
    for (auto* root : world->roots())
        if (root->name() == name && !root->IsDestroying()) return root;
    return world->CreateNode(name);
}

void BaseTask::TryRun() {
    engine::Node* group = node() ? node()->parent() : nullptr;
    if (!group) {
        // Without a parent there is no queue to respect, so the task only looks at its own state.
        if (State == TaskState::Ready) RunTask();
        return;
    }
    BaseTask* first_ready = nullptr;
    for (auto* child : group->children()) {
        // Inactive children neither block the group nor get a turn.
        if (child->IsDestroying() || !child->activeInHierarchy()) continue;
        auto* task = child->GetComponent<BaseTask>();
        if (!task) continue;
        // A running task ends the search even when a ready one stands before it, which is why
        // first_ready is started only after the whole loop.
        if (task->State == TaskState::Running) return;
        if (!first_ready && task->State == TaskState::Ready) first_ready = task;
    }
    if (first_ready) first_ready->RunTask();
}

void BaseTask::Reload() {
    // A running task must not be set back to Ready, or a second routine could start beside the
    // first.
    if (State != TaskState::Completed) return;
    State = TaskState::Ready;
    // This starts the group's first ready task, which may be a different one from this.
    TryRun();
}

// Package tasks.

AssetBundleTask* AssetBundleTask::Find(const std::string& path, DownloadStyle style) {
    // The style is part of the group name, so each style has its own queue. Even a mere lookup
    // creates the group object when it is missing.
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
    // Late listeners of a completed task receive the empty DefaultT and look the package up
    // themselves, so the task is worth keeping only while that package is loaded.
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

void AssetBundleTask::RunTask() {
    if (State != TaskState::Ready) return;
    State = TaskState::Running;
    // The state goes back only if it is still Running, so a result that was set during the call is
    // kept.
    if (StartRoutine(RunTaskRunning()) == 0 && State == TaskState::Running && !node()->activeInHierarchy())
        State = TaskState::Ready;  // an inactive task cannot run; it waits for its next turn
}

engine::Routine AssetBundleTask::RunTaskRunning() {
    // A shared pointer to the package pointer: the nested routines write their answer into it, and
    // this routine reads it after each co_await.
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
            // Changed is invoked directly because Invoke would complete the task and let the group
            // go on before the download. The local package is then dropped from out, so a download
            // that gives up ends without a result instead of handing the same package out twice.
            if (*out) Changed.Invoke(this, *out);
            *out = nullptr;
            co_await DownloadPackageRunning(out);
            break;
    }
    // A download that gave up ends the task, so its group goes on; a later Create makes a fresh one.
    if (!*out) State = TaskState::Completed;
    // After a failure the listeners are called with null, so they must be ready for it.
    Invoke(*out);
}

engine::Routine AssetBundleTask::ReadLocalRunning(std::shared_ptr<AssetBundlePtr> out) {
    for (auto& b : AssetBundle::GetAllLoadedAssetBundles())
        if (FileHelper::IsSameFile(b->name(), TaskId)) {
            *out = b;
            // A package that is already loaded is still answered only after a frame's wait, not
            // within the same call.
            co_await engine::NextFrame();
            co_return;
        }
    std::string persistent = Below(engine::AssetPaths::persistentDataPath(), TaskId);
    std::string shipped = engine::AssetPaths::Shipped(TaskId);
    // The shipped copy is looked for in the shipped-file lists and not on disk, so a file missing
    // from them is not tried.
    const bool shipped_exists = Helpers::StreamAssetHelper::Get()->IsAtStreamAsset(TaskId);
    std::shared_ptr<engine::AssetBundleCreateRequest> req;
    std::string from;
    // The download folder comes first, so an updated package wins over the shipped one; if its
    // load fails, the second pass tries the shipped copy.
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
        // This comes after the look into the loaded list, because a load refused as a second copy
        // does not mean that the file is damaged. Only the downloaded copy is ever removed, and
        // only when the load reported an error.
        if (source == 0 && !req->error().empty()) RemoveDamagedCopy(persistent, req->error());
    }
}

// Each attempt asks Locate for an address, fetches it and lets check judge the bytes. Every
// failure stores its reason in Tag and continues with the next attempt, so the loop ends only with
// accepted bytes or by giving up.
template <class T>
engine::Routine DownloadTask<T>::DownloadRunning(std::shared_ptr<std::string> out, DownloadCheck check) {
    // Locals live outside the loop and waits are polled by hand, which g++ 12 gets right.
    std::shared_ptr<ContentLookup> lookup;
    std::shared_ptr<ContentTransfer> transfer;
    std::string reason;
    for (int attempt = 1;; ++attempt) {
        if (attempt > 1) {
            // Tested before the wait, so the seventh failure ends the download at once and not
            // after another 300 s.
            if (attempt > kMaxAttempts) {
                engine::Log::Error("download of {} failed {} times ({}); giving up, the game goes on with what it has",
                                   this->TaskId, kMaxAttempts, Tag);
                // Empty bytes are how the callers recognize that the download gave up. ContentTask
                // may pass a buffer that still holds its local text, so it has to be cleared here.
                out->clear();
                co_return;
            }
            co_await engine::Wait(this->GetWaitForSeconds());
        }
        // Tag and Progress still describe the previous attempt here and go out with the query. The
        // last field is true for text tasks and false for packages.
        lookup = ContentRequest::Current().Locate({this->TaskId, Tag, Progress, std::is_same_v<T, std::string>});
        while (!lookup->done) co_await engine::NextFrame();
        if (!lookup->reached) {
            Progress = 0;
            Tag = "connect error";
            continue;
        }
        // The lookup was answered, but without an address to fetch from; this counts as a failed
        // attempt like a lost connection.
        if (lookup->address.empty()) {
            engine::Log::Warning("你已经被服务器屏蔽下载: {}", this->TaskId);
            Progress = 0;
            Tag = "shield user";
            continue;
        }
        transfer = ContentRequest::Current().Fetch(lookup->address);
        while (!transfer->done) {
            Progress = transfer->progress;
            co_await engine::NextFrame();
        }
        if (!transfer->error.empty()) {
            engine::Log::Warning("下载<color=green>{}</color>失败: {}", this->TaskId, transfer->error);
            // Progress is not reset here: it keeps its last polled value, and the next Locate
            // sends it along with this error.
            Tag = transfer->error;
            continue;
        }
        Progress = 1;
        reason.clear();
        // An empty check accepts whatever arrived.
        if (check && !check(transfer->bytes, reason)) {
            Tag = reason;
            continue;
        }
        *out = std::move(transfer->bytes);
        co_return;
    }
}

// The template's body is in a source file, so each T needs its own explicit instantiation here to
// be usable from other sources.
template class DownloadTask<engine::AssetBundle>;
template class DownloadTask<std::string>;

void AssetBundleTask::RemoveDamagedCopy(const std::string& file, const std::string& why) {
    engine::Log::Error("the downloaded copy {} is damaged ({}); it is removed", file, why);
    // With an error code, remove does not throw when a file cannot be deleted.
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
            // The old package has to go before LoadFromMemory, because the loaded list refuses a
            // second copy.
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
    // After giving up, nothing is cached or saved and *out stays null, which the calling routine
    // takes as failure.
    if (!*bundle || bytes->empty()) co_return;
    Helpers::AssetBundleCacheHelper::CacheBundle((*bundle)->name());
    const std::string persistent = Below(engine::AssetPaths::persistentDataPath(), TaskId);
    // When the path is refused, only the copy on disk is left out; the package in memory is still
    // handed to the listeners.
    if (AssetBundle::IsSafeEntryName(TaskId)) FileHelper::SaveBytes(persistent, *bytes);
    else engine::Log::Warning("not saving {}: the path leaves the data folder", TaskId);
    engine::Log::Info("下载成功: <color=green>{}</color> ，是否保存成功：{}", TaskId, FileHelper::Exists(persistent));
    *out = *bundle;
    Localization::LocalizationHelper::Clear();
}

// Text tasks.

ContentTask* ContentTask::Create(const std::string& path, DownloadStyle style) {
    engine::Node* group = GetGroup(std::string("Content:") + DownloadStyleName(style));
    if (!group) return nullptr;
    // Unlike a package task, a completed text task is reused without a further condition; Reload
    // makes it read again.
    for (auto* child : group->children())
        if (auto* t = child->GetComponent<ContentTask>();
            t && !child->IsDestroying() && t->TaskId == path && t->style == style)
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
    // An existing downloaded copy wins even when it is empty; the shipped file is then not tried.
    if (FileHelper::Exists(persistent)) return FileHelper::ReadText(persistent);
    return FileHelper::ReadText(engine::AssetPaths::Shipped(TaskId));
}

engine::Routine ContentTask::RunTaskRunning() {
    auto out = std::make_shared<std::string>();
    bool read = style != DownloadStyle::Download;
    if (read) *out = ReadLocal();
    // The listeners get a copy of the text, since they may keep the pointer while DownloadRunning
    // writes into *out.
    if (style == DownloadStyle::ReadAndDownload && !out->empty())
        Changed.Invoke(this, std::make_shared<std::string>(*out));
    bool download = style == DownloadStyle::Download || style == DownloadStyle::ReadAndDownload ||
                    (style == DownloadStyle::ReadOrDownload && out->empty());
    if (download) {
        DownloadCheck any_text;
        co_await DownloadRunning(out, any_text);
        if (out->empty()) State = TaskState::Completed;  // gave up: the group's next task may run
    }
    // Set here because an empty read goes to Invoke as null, which would not complete the task.
    if (style == DownloadStyle::Read) State = TaskState::Completed;
    // Only the Read style turns empty text into null; after a download that gave up, the listeners
    // get an empty string.
    Invoke(out->empty() && style == DownloadStyle::Read ? nullptr : out);
}

// Request tasks.

RequestTask* RequestTask::Find(const std::string& path) {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    // The search covers the whole world and not one group, so a path names one request task across
    // all groups.
    for (auto* t : world->FindObjectsOfType<RequestTask>())
        if (t->TaskId == path && !t->node()->IsDestroying()) return t;
    return nullptr;
}

RequestTask* RequestTask::Create(const std::string& path, RequestFn request, const std::string& group) {
    // An existing task is returned whatever its state, and the request and group of this call are
    // then ignored.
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
    // The callback holds a handle and not a bare pointer, since the caller's routine may report
    // after the task is gone; the result is then dropped.
    engine::Handle<RequestTask> self(this);
    // The routine has to call back with a non-null result to complete the task and let the group's
    // next one run.
    StartRoutine(Request([self](std::shared_ptr<void> result) {
        if (self) self->Invoke(std::move(result));
    }));
}

}  // namespace Corvinel::Tasks
