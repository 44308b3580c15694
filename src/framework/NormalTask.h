// A task with a result: listeners hear each result, late ones hear of a completed task at once, and failed
// attempts count towards the next retry wait.
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "framework/BaseTask.h"

namespace Corvinel::Tasks {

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

}  // namespace Corvinel::Tasks
