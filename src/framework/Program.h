// The application object: turns the engine's start, pause and quit notifications into four hooks.
#pragma once
#include <cstdint>

#include "framework/SingletonBehaviour.h"

namespace Corvinel {

class Program : public SingletonBehaviour<Program> {
public:
    bool isPause = false;
    float realtimeSinceStartup = 0;  // seconds, at the last change of the pause state

    std::string TypeName() const override { return "Program"; }
    void Awake() override;
    void OnDestroy() override;

    // The engine's pause notification; only changes of the state count.
    void OnApplicationPause(bool pause);
    void OnApplicationQuit() { OnAppExit(); }

    virtual void OnAppStart() {}
    virtual void OnAppResume() {}
    virtual void OnAppActive(float leave_second) { (void)leave_second; }
    virtual void OnAppExit() {}

private:
    uint64_t pause_listener_ = 0;
    uint64_t quit_listener_ = 0;
};

}  // namespace Corvinel
