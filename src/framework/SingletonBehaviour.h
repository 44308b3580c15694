// Lazily created single instances: scene-attached (SingletonBehaviour) and plain (SingletonClass).
#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/World.h"
#include "framework/DelayBehaviour.h"

namespace Corvinel {

// The class name without its namespaces, as the scene object of a singleton is named.
template <class T>
std::string ShortTypeName() {
    int status = 0;
    char* raw = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : typeid(T).name();
    std::free(raw);
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

template <class T>
class SingletonBehaviour : public DelayBehaviour {
public:
    // The live instance: an existing one in the scene if there is one, else a new object named after T.
    static T* Get() {
        if (!instance) {
            if (auto* world = engine::World::Current()) instance = world->FindObjectOfType<T>();
        }
        if (!instance) {
            std::lock_guard lock(mutex_);
            if (!instance) {
                engine::World* world = engine::World::Current();
                if (!world) return nullptr;
                engine::Node* node = world->CreateNode(ShortTypeName<T>());
                instance = node->AddComponent<T>();
            }
        }
        return instance.get();
    }
    static bool Exists() { return static_cast<bool>(instance); }

    void Dispose() {
        if (node()) engine::Destroy(node());
        instance.reset();
    }
    void OnDestroy() override { instance.reset(); }

protected:
    static inline engine::Handle<T> instance;

private:
    static inline std::mutex mutex_;
};

template <class T>
class SingletonClass {
public:
    static T* Get() {
        if (!_instance) {
            std::lock_guard lock(mutex_);
            if (!_instance) _instance = std::make_unique<T>();
        }
        return _instance.get();
    }

protected:
    static inline std::unique_ptr<T> _instance;

private:
    static inline std::mutex mutex_;
};

}  // namespace Corvinel
