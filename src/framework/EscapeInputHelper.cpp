// Back-key routing: the first handler, in priority order, that consumes the key ends the search.
#include "framework/EscapeInputHelper.h"

#include <algorithm>

#include "engine/input/EventSystem.h"

namespace Corvinel::Helpers {

void EscapeInputHelper::Append(std::function<bool()> handler, int order, int guid, const void* owner) {
    std::erase_if(handlers,
                  [&](const PressBackData& d) { return owner ? d.owner == owner : (guid != -1 && d.guid == guid); });
    handlers.push_back({std::move(handler), order, guid, owner});
    std::stable_sort(handlers.begin(), handlers.end(),
                     [](const PressBackData& a, const PressBackData& b) { return a.order < b.order; });
}

void EscapeInputHelper::Remove(const void* owner) {
    if (owner) std::erase_if(handlers, [&](const PressBackData& d) { return d.owner == owner; });
}

void EscapeInputHelper::Remove(int guid) {
    std::erase_if(handlers, [&](const PressBackData& d) { return d.guid == guid; });
}

void EscapeInputHelper::AppendBusy(const std::string& key) {
    if (std::find(busys.begin(), busys.end(), key) == busys.end()) busys.push_back(key);
}

void EscapeInputHelper::RemoveBusy(const std::string& key) {
    if (auto it = std::find(busys.begin(), busys.end(), key); it != busys.end()) busys.erase(it);
}

void EscapeInputHelper::EscapeKeyDown() {
    // A handler may add or remove handlers (a scene closing on back), so walk a copy.
    auto snapshot = handlers;
    for (auto& h : snapshot)
        if (h.handler && h.handler()) return;
}

void EscapeInputHelper::Update() {
    auto* events = engine::EventSystem::current();
    if (!busys.empty() || !events || !events->BackPressed()) return;
    EscapeKeyDown();
}

}  // namespace Corvinel::Helpers
