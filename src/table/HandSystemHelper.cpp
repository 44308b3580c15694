// Busy keys and the global pointer switch.
#include "table/HandSystemHelper.h"

#include <algorithm>

#include "framework/MyStackHelper.h"

namespace Corvinel::Helpers {

void HandSystemHelper::Awake() { event_system = engine::EventSystem::current(); }

void HandSystemHelper::AppendBusy(const std::string& key) {
    if (std::find(disable_busys.begin(), disable_busys.end(), key) == disable_busys.end()) disable_busys.push_back(key);
    UpdateSystem();
}

void HandSystemHelper::RemoveBusy(const std::string& key) {
    std::erase(disable_busys, key);
    UpdateSystem();
}

void HandSystemHelper::ClearBusy() {
    disable_busys.clear();
    UpdateSystem();
}

void HandSystemHelper::UpdateSystem() {
    // The dispatcher may have been made again (a new world); find the live one.
    if (!event_system) event_system = engine::EventSystem::current();
    if (event_system) event_system->SetEnabled(disable_busys.empty());
}

void HandSystemHelper::Install() {
    MyStackHelper::hand_gate.append = [](const std::string& key) {
        if (auto* h = Get()) h->AppendBusy(key);
    };
    MyStackHelper::hand_gate.remove = [](const std::string& key) {
        if (auto* h = Get()) h->RemoveBusy(key);
    };
}

}  // namespace Corvinel::Helpers
