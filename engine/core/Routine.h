// Frame-stepped routines as C++20 coroutines: a component starts them, the frame loop resumes them.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class RoutineRunner;
struct RoutineEntry;

// What a suspended routine is waiting for.
struct WaitState {
    enum class Kind { None, Seconds, Realtime, NextFrame, EndOfFrame, Until };
    Kind kind = Kind::None;
    double until = 0;               // game or real time, seconds
    uint64_t frame = 0;             // frame in which the wait began
    uint64_t pass = 0;              // runner pass in which the wait began
    // For Until. A raw pointer keeps the awaiter trivially destructible: g++ 12 may destroy temporaries of a
    // co_await expression twice. The routine's entry owns it once the routine suspends.
    std::function<bool()>* pred = nullptr;
};

class Routine {
public:
    struct promise_type {
        RoutineEntry* entry = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }

    // Awaiting a routine runs it nested: the awaiting routine continues when it finishes.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle h_;
};

// One top-level routine with the state of its innermost running frame.
struct RoutineEntry {
    uint64_t id = 0;
    Routine root;
    std::coroutine_handle<> leaf;
    WaitState wait;
    std::unique_ptr<std::function<bool()>> pred_owner;  // the predicate of the current Until wait
    RoutineRunner* runner = nullptr;
    bool done = false;
    bool running = false;
    bool stop_requested = false;
};

// The awaitables. Each suspends the routine until its condition holds in a later pass of the frame loop.
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};

static_assert(std::is_trivially_destructible_v<WaitAwaiter>, "awaiters must survive a double destroy");

// Resumes on the first frame whose game time is at or after now + seconds.
WaitAwaiter Wait(double seconds);
// As Wait, on unscaled real time.
WaitAwaiter WaitRealtime(double seconds);
// Resumes in the next frame.
WaitAwaiter NextFrame();
// Resumes at the end of the current frame, after updates, routines and tweens.
WaitAwaiter EndOfFrame();
// Resumes on the first routine pass in which pred() is true. Await the result at once: an awaiter that is never
// awaited keeps its predicate. Prefer lambdas that capture pointers or handles; with g++ 12, a lambda temporary
// inside a co_await expression that captures an owning object (a string, a shared_ptr) may be destroyed twice,
// so name such a lambda first and pass the name.
WaitAwaiter WaitUntilFn(std::function<bool()>* owned_pred);
template <class F>
WaitAwaiter WaitUntil(F&& pred) {
    return WaitUntilFn(new std::function<bool()>(std::forward<F>(pred)));
}
// Resumes on the first routine pass in which pred() is false.
template <class F>
WaitAwaiter WaitWhile(F&& pred) {
    return WaitUntilFn(new std::function<bool()>([p = std::function<bool()>(std::forward<F>(pred))] { return !p(); }));
}

// Owns and steps the routines of one component.
class RoutineRunner {
public:
    enum class Phase { Update, EndOfFrame };

    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs the routine at once up to its first wait. Returns an id for Stop (0 when it finished at once).
    uint64_t Start(Routine routine);
    void Stop(uint64_t id);
    void StopAll();
    bool IsRunning(uint64_t id) const;
    bool Empty() const { return entries_.empty(); }
    size_t Count() const;

    // Resumes every routine whose wait is over in this phase.
    void Tick(Phase phase);
    // Tells the pacing how soon these routines need a frame (timed waits wake the loop; others keep it running).
    void RequestWakes() const;

private:
    friend struct WaitAwaiter;
    void Resume(RoutineEntry& e);
    void StopEntry(RoutineEntry& e);
    bool Ready(const RoutineEntry& e, Phase phase) const;
    void Compact();

    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    uint64_t next_id_ = 1;
    uint64_t pass_ = 1;
    int ticking_ = 0;
};

}  // namespace engine
