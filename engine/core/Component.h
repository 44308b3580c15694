// Base of every behaviour attached to a node: lifecycle hooks and the routines it owns.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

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

// The component as a T, or null: dynamic_cast with the answer for each pair of types remembered. A cast that
// fails compares type names up the whole class hierarchy, and the frame's walks ask thousands of them ("is this
// a layout group, a canvas, a drawable?"), most of them no. A component's type never changes, so the answer is
// kept in a small table by type; two types that share a slot only ask again.
template <class T>
T* ComponentAs(Component* c) {
    if (!c) return nullptr;
    struct Known {
        const std::type_info* type = nullptr;
        bool is = false;
        std::ptrdiff_t offset = 0;  // of the T inside an object of this type, from its Component
    };
    // The game has over a hundred component types: a table of twice that, hashed by multiplying, keeps two
    // types that are asked about in turn from taking one slot and casting again at every ask.
    thread_local std::array<Known, 256> known{};
    const std::type_info* type = &typeid(*c);
    Known& k = known[(reinterpret_cast<uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 56];
    if (k.type != type) {
        T* t = dynamic_cast<T*>(c);
        k = {type, t != nullptr,
             t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(static_cast<const void*>(c)) : 0};
    }
    if (!k.is) return nullptr;
    if constexpr (requires { static_cast<T*>(c); }) return static_cast<T*>(c);
    // A cross cast (to an interface such as Drawable): the T lies at the same offset in every object of one
    // most-derived type, so the offset found once stands in for dynamic_cast's walk of the type graph.
    else return reinterpret_cast<T*>(reinterpret_cast<char*>(static_cast<void*>(c)) + k.offset);
}

}  // namespace engine
