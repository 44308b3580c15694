// Tells one-shot listeners, when the game gets the focus back, how many seconds it was away (device clock).
#pragma once
#include <chrono>
#include <functional>
#include <vector>

#include "framework/SingletonBehaviour.h"

namespace cardeloom {

class AppActiveHelper : public Corvinel::SingletonBehaviour<AppActiveHelper> {
public:
    using Listener = std::function<void(double seconds)>;

    // Called at the next return of the focus, then forgotten.
    static void Append(Listener listener);
    void OnApplicationFocus(bool focus);

    void Awake() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "AppActiveHelper"; }

private:
    std::vector<Listener> listeners_;
    std::chrono::system_clock::time_point left_at_{};
    bool away_ = false;
    uint64_t focus_listener_ = 0;
};

}  // namespace cardeloom
