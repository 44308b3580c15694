// Runs a list of steps one after another; each step gets the continuation that starts the next.
#pragma once
#include <functional>
#include <vector>

namespace Corvinel::Helpers {

class MyRunningHelper {
public:
    using RunningMethod = std::function<void(std::function<void()> next)>;

    static inline std::vector<RunningMethod> running_methods;

    static void AppendRunning(RunningMethod running_method) {
        if (running_method) running_methods.push_back(std::move(running_method));
    }
    // Takes the first step off the list and runs it with StartRunning as its continuation.
    static void StartRunning() {
        if (running_methods.empty()) return;
        RunningMethod step = std::move(running_methods.front());
        running_methods.erase(running_methods.begin());
        step([] { StartRunning(); });
    }
};

}  // namespace Corvinel::Helpers
