// A text task hands its listeners the text it read or downloaded; an empty one is none.
#include "framework/ContentTask.h"

#include "framework/FileHelper.h"

namespace Corvinel::Tasks {

using Helpers::FileHelper;

ContentTask* ContentTask::Create(const std::string& path, DownloadStyle style) {
    engine::Node* group = GetGroup(std::string("Content:") + DownloadStyleName(style));
    if (!group) return nullptr;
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
    std::string persistent = PersistentFile();
    if (FileHelper::Exists(persistent)) return FileHelper::ReadText(persistent);
    return FileHelper::ReadText(engine::AssetPaths::Shipped(TaskId));
}

engine::Routine ContentTask::RunTaskRunning() {
    auto out = std::make_shared<std::string>();
    bool read = style != DownloadStyle::Download;
    if (read) *out = ReadLocal();
    if (style == DownloadStyle::ReadAndDownload && !out->empty())
        Changed.Invoke(this, std::make_shared<std::string>(*out));
    bool download = style == DownloadStyle::Download || style == DownloadStyle::ReadAndDownload ||
                    (style == DownloadStyle::ReadOrDownload && out->empty());
    if (download) {
        DownloadCheck any_text;
        co_await DownloadRunning(out, any_text);
        if (out->empty()) State = TaskState::Completed;  // gave up: the group's next task may run
    }
    if (style == DownloadStyle::Read) State = TaskState::Completed;
    Invoke(out->empty() && style == DownloadStyle::Read ? nullptr : out);
}
}  // namespace Corvinel::Tasks
