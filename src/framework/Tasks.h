// Queued loads: each task reads or downloads one package (or text) and tells its listeners; tasks of one group
// run one at a time in the order they were added, different groups side by side.
#pragma once
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "framework/DelayBehaviour.h"

namespace Corvinel::Tasks {

enum class TaskState { Ready = 0, Running = 1, Completed = 2 };
enum class DownloadStyle { ReadOrDownload = 0, Read = 1, Download = 2, ReadAndDownload = 3 };
const char* DownloadStyleName(DownloadStyle style);

class BaseTask : public engine::Component {
public:
    TaskState State = TaskState::Ready;
    std::string TaskId;  // the package path below the data folders

    void Start() override { TryRun(); }
    virtual void RunTask() {}
    // Runs the first ready task of this task's group unless one of them is running.
    void TryRun();
    // A completed task becomes ready again and asks its group to run.
    void Reload();
    std::string TypeName() const override { return "BaseTask"; }

    // The group object of that name, created as a root object when missing.
    static engine::Node* GetGroup(const std::string& name);
};

template <class T>
class NormalTask : public BaseTask {
public:
    using Listener = std::function<void(NormalTask<T>*, std::shared_ptr<T>)>;

    std::shared_ptr<T> DefaultT;  // never set: late listeners receive none and look the result up themselves
    engine::Event<NormalTask<T>*, std::shared_ptr<T>> Changed;
    int DelayNumber = 0;  // failed attempts since the last success

    uint64_t AddListener(Listener listener) {
        uint64_t id = Changed.AddListener(listener);
        if (State == TaskState::Completed) listener(this, DefaultT);
        return id;
    }
    void RemoveListener(uint64_t id) { Changed.RemoveListener(id); }
    void RemoveAllListeners() { Changed.RemoveAllListeners(); }

    // Hands a result to the listeners; an asset completes the task. Then the group's next task may run.
    void Invoke(std::shared_ptr<T> asset) {
        if (asset) {
            DelayNumber = 0;
            State = TaskState::Completed;
        }
        engine::Handle<engine::Component> self(this);
        Changed.Invoke(this, asset);
        if (self) TryRun();
    }

    // The wait before the next attempt: 15, 21, 39, 93, 255 s, then 300 s for every further one.
    double GetWaitForSeconds() {
        ++DelayNumber;
        double seconds = std::min(std::pow(3.0, DelayNumber) + 12.0, 300.0);
        engine::Log::Info("当前下载出错, 将在等待{}秒后重新下载...", seconds);
        return seconds;
    }
};

// What the download loop of a task does with the bytes that arrived: true when they are usable; false
// sets the reason (logged, sent as the next attempt's tag) and the attempt counts as failed.
using DownloadCheck = std::function<bool(const std::string& bytes, std::string& reason)>;

// The part the package and the text tasks share: progress, the reason of the last failure, and the one
// download loop with its growing waits. A download that still fails after the last wait of the table
// gives up, so the game goes on with what it has.
template <class T>
class DownloadTask : public NormalTask<T> {
public:
    float Progress = 0;  // download progress of the current attempt, 0..1
    std::string Tag;     // reason of the last failure
    DownloadStyle style = DownloadStyle::ReadOrDownload;

    // Attempts before giving up: the first one and one after each wait of 15, 21, 39, 93, 255 and 300 s.
    static constexpr int kMaxAttempts = 7;

protected:
    // Leaves the accepted bytes in *out, or clears it when the download gave up.
    engine::Routine DownloadRunning(std::shared_ptr<std::string> out, DownloadCheck check);
};

using AssetBundlePtr = std::shared_ptr<engine::AssetBundle>;

class AssetBundleTask : public DownloadTask<engine::AssetBundle> {
public:
    // Reuses the task with the same path and style (unless it completed and its package is gone), else
    // creates one last in its group.
    static AssetBundleTask* Create(const std::string& path, DownloadStyle style);
    static AssetBundleTask* Find(const std::string& path, DownloadStyle style);
    void RunTask() override;
    std::string TypeName() const override { return "AssetBundleTask"; }

private:
    engine::Routine RunTaskRunning();
    engine::Routine ReadLocalRunning(std::shared_ptr<AssetBundlePtr> out);
    engine::Routine DownloadPackageRunning(std::shared_ptr<AssetBundlePtr> out);
    // A damaged copy in the download folder goes, so the shipped one (or a new download) takes its place.
    void RemoveDamagedCopy(const std::string& file, const std::string& why);
};

class ContentTask : public DownloadTask<std::string> {
public:
    static ContentTask* Create(const std::string& path, DownloadStyle style);
    void RunTask() override;
    std::string TypeName() const override { return "ContentTask"; }

private:
    engine::Routine RunTaskRunning();
    std::string ReadLocal() const;
};

// A task around a caller's routine that takes the completion callback.
class RequestTask : public NormalTask<void> {
public:
    using RequestFn = std::function<engine::Routine(std::function<void(std::shared_ptr<void>)>)>;
    RequestFn Request;

    static RequestTask* Create(const std::string& path, RequestFn request, const std::string& group);
    static RequestTask* Find(const std::string& path);
    void RunTask() override;
    std::string TypeName() const override { return "RequestTask"; }
};

}  // namespace Corvinel::Tasks
