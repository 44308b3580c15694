// Pause bookkeeping: the time spent in the background is the real time between the two state changes.
#include "framework/Program.h"

#include "engine/app/Application.h"
#include "engine/core/Time.h"

namespace Corvinel {

// The listeners capture this, so their ids are kept for OnDestroy to remove them. OnAppStart runs
// even without an Application.
void Program::Awake() {
    if (!instance) instance = this;
    if (auto* app = engine::Application::Current()) {
        pause_listener_ = app->pause_changed.AddListener([this](bool pause) { OnApplicationPause(pause); });
        quit_listener_ = app->quitting.AddListener([this] { OnApplicationQuit(); });
    }
    OnAppStart();
}

void Program::OnDestroy() {
    if (auto* app = engine::Application::Current()) {
        app->pause_changed.RemoveListener(pause_listener_);
        app->quitting.RemoveListener(quit_listener_);
    }
    SingletonBehaviour<Program>::OnDestroy();
}

void Program::OnApplicationPause(bool pause) {
    // A repeated pause notification would otherwise move the stored time forward and shorten the
    // absence.
    if (pause == isPause) return;
    isPause = pause;
    float now = static_cast<float>(engine::Time::realtimeSinceStartup());
    if (pause) OnAppResume();
    else OnAppActive(now - realtimeSinceStartup);
    // Stored after the hook, which needs the old value: paused at 100 and back at 130 gives
    // OnAppActive(30).
    realtimeSinceStartup = now;
}

}  // namespace Corvinel
