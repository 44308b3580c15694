// Queued loads: tasks of one group run one at a time in the order they were added, different groups side by
// side. A task is a component on a child of its group's root object.
#pragma once
#include <string>

#include "engine/core/Node.h"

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

}  // namespace Corvinel::Tasks
