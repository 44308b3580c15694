// A request task runs the caller's routine and completes when its callback hands over a result.
#include "framework/RequestTask.h"

#include "engine/core/World.h"

namespace Corvinel::Tasks {

// Runs a caller's routine as a grouped task identified by its path. Create reuses a live task that
// Find returns, otherwise it adds a node under the group; RunTask starts the routine, whose
// callback passes the result to Invoke.
RequestTask* RequestTask::Find(const std::string& path) {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    for (auto* t : world->FindObjectsOfType<RequestTask>())
        if (t->TaskId == path && !t->node()->IsDestroying()) return t;
    return nullptr;
}

RequestTask* RequestTask::Create(const std::string& path, RequestFn request, const std::string& group) {
    // An existing task is returned unchanged: the new request and group are ignored.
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
    // Set before the routine starts, since a callback fired at once sets Completed, which must not
    // be overwritten.
    State = TaskState::Running;
    engine::Handle<RequestTask> self(this);
    StartRoutine(Request([self](std::shared_ptr<void> result) {
        if (self) self->Invoke(std::move(result));
    }));
}
}  // namespace Corvinel::Tasks
