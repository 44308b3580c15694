// Follows the application's pause notification, which is how the desktop reports focus changes.
#include "services/AppActiveHelper.h"

#include "engine/app/Application.h"

namespace cardeloom {

// Collects listeners until the focus returns, then calls them with the seconds since it was lost.
// Awake ties OnApplicationFocus to the application's pause event, with pause meaning focus lost,
// and OnDestroy unties it because the handler holds this object's pointer.
void AppActiveHelper::Append(Listener listener) {
    if (auto* helper = Get()) helper->listeners_.push_back(std::move(listener));
}

void AppActiveHelper::Awake() {
    if (auto* app = engine::Application::Current())
        focus_listener_ = app->pause_changed.AddListener([this](bool pause) { OnApplicationFocus(!pause); });
}

void AppActiveHelper::OnDestroy() {
    if (auto* app = engine::Application::Current()) app->pause_changed.RemoveListener(focus_listener_);
    SingletonBehaviour<AppActiveHelper>::OnDestroy();
}

void AppActiveHelper::OnApplicationFocus(bool focus) {
    if (!focus) {
        left_at_ = std::chrono::system_clock::now();
        away_ = true;
        return;
    }
    // A return with no loss before it has no time to report, so the listeners keep waiting.
    if (!away_) return;
    away_ = false;
    double seconds = std::chrono::duration<double>(std::chrono::system_clock::now() - left_at_).count();
    // Moved to a local list first: a listener that calls Append again waits for the next return
    // and does not change the list being walked.
    auto listeners = std::move(listeners_);
    listeners_.clear();
    for (auto& l : listeners)
        if (l) l(seconds);
}

}  // namespace cardeloom
