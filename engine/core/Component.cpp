// Component lifecycle helpers and routine ownership.
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

// Gates a component's hooks and routines on its node's activity. SetEnabled and the node's own
// activation code share enabled_notified_, which keeps OnEnable and OnDisable strictly paired
// whichever side acts first. The routine calls pass through to a RoutineRunner that exists once a
// first routine has started.
Component::~Component() = default;

bool Component::IsActiveAndEnabled() const {
    return enabled_ && node_ && node_->activeInHierarchy() && !IsDestroying();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Node::StructureChanged();
    // On an inactive node the new value is just stored; Node::PropagateActive reads it at
    // activation and calls OnEnable then.
    if (!node_ || !node_->activeInHierarchy()) return;
    if (on && !enabled_notified_) {
        // Set before the hook, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        enabled_notified_ = true;
        OnEnable();
    } else if (!on && enabled_notified_) {
        enabled_notified_ = false;
        OnDisable();
    }
}

uint64_t Component::StartRoutine(Routine routine, SourcePlace where) {
    if (!node_ || !node_->activeInHierarchy() || IsDestroying()) {
        Log::Warning("routine not started: {} on '{}' is inactive or destroyed", TypeName(),
                     node_ ? node_->name() : std::string("?"));
        return 0;
    }
    if (!routines_) routines_ = std::make_unique<RoutineRunner>();
    return routines_->Start(std::move(routine), where);
}

std::vector<std::string> Component::DescribeRoutines() const {
    return routines_ ? routines_->Describe() : std::vector<std::string>{};
}

void Component::StopRoutine(uint64_t id) {
    if (routines_) routines_->Stop(id);
}

void Component::StopAllRoutines() {
    if (routines_) routines_->StopAll();
}

bool Component::IsRoutineRunning(uint64_t id) const { return routines_ && routines_->IsRunning(id); }

}  // namespace engine
