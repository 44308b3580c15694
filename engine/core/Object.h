// Base of everything that lives in the scene, and the weak handle that turns empty when it is destroyed.
#pragma once
#include <memory>

namespace engine {

class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // True once Destroy was asked for; the object itself goes away at the end of the frame.
    bool IsDestroying() const { return destroying_; }
    std::weak_ptr<void> LifeToken() const { return life_; }

protected:
    friend class World;
    bool destroying_ = false;

private:
    std::shared_ptr<char> life_;
};

// A reference that never dangles: get() is null after the object is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* ptr) : ptr_(ptr) {
        if (ptr) token_ = ptr->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& o) : Handle(o.get()) {}

    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Handle(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> token_;
};

}  // namespace engine
