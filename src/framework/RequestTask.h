// A task around a caller's routine, so that a request waits its turn in a group like a load.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "framework/NormalTask.h"

namespace Corvinel::Tasks {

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
