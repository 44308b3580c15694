// The task that reads a text file (a table, a list) from the download folder or the shipped data, or
// downloads it, by style.
#pragma once
#include <string>

#include "framework/DownloadTask.h"

namespace Corvinel::Tasks {

class ContentTask : public DownloadTask<std::string> {
public:
    static ContentTask* Create(const std::string& path, DownloadStyle style);
    void RunTask() override;
    std::string TypeName() const override { return "ContentTask"; }

private:
    engine::Routine RunTaskRunning();
    std::string ReadLocal() const;
};

}  // namespace Corvinel::Tasks
