// Base of every behaviour attached to a node: lifecycle hooks and the routines it owns.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Node;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Node* node() const { return node_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const;

    // Lifecycle, in the usual order: Awake and OnEnable when added (or first activated), Start before the
    // first Update, OnDisable when deactivated, OnDestroy when destroyed.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Name under which prefabs and logs know this type.
    virtual std::string TypeName() const { return "Component"; }

    // Runs the routine at once up to its first wait; it then steps with the frame loop. Returns 0 and runs
    // nothing when the node is inactive. where names the routine in DescribeRoutines.
    uint64_t StartRoutine(Routine routine, SourcePlace where = SourcePlace::current());
    // One line per live routine of this component (see RoutineRunner::Describe).
    std::vector<std::string> DescribeRoutines() const;
    void StopRoutine(uint64_t id);
    void StopAllRoutines();
    bool IsRoutineRunning(uint64_t id) const;
    RoutineRunner* routines() const { return routines_.get(); }

    template <class T>
    T* GetComponent() const;

private:
    friend class Node;
    friend class World;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabled_notified_ = false;  // OnEnable ran and OnDisable has not
    std::unique_ptr<RoutineRunner> routines_;
};

}  // namespace engine
