// The group queue: which task of a group runs next.
#include "framework/BaseTask.h"

#include "engine/core/World.h"

namespace Corvinel::Tasks {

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
}  // namespace Corvinel::Tasks
