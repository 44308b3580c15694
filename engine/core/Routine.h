// Frame-stepped routines as C++20 coroutines: a component starts them, the frame loop resumes them.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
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
    double until = 0;    // game or real time, seconds
    uint64_t frame = 0;  // frame in which the wait began
    uint64_t pass = 0;   // runner pass in which the wait began
    // The condition of Until and the liveness check of WhileAlive, by their keys in a table of pending
    // functions: keys keep the awaiter trivially destructible (g++ 12 may destroy temporaries of a co_await
    // expression twice), and the routine's entry takes the functions over when the routine suspends.
    uint64_t pred_key = 0;
    uint64_t alive_key = 0;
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

// Where a routine was started. std::source_location would do, but clang 14 (the fuzz build's compiler) cannot
// build libstdc++'s; these builtins work in both compilers.
struct SourcePlace {
    const char* file = "";
    const char* function = "";
    int where_line = 0;
    static constexpr SourcePlace current(const char* file = __builtin_FILE(),
                                         const char* function = __builtin_FUNCTION(), int line = __builtin_LINE()) {
        return {file, function, line};
    }
    const char* file_name() const { return file; }
    const char* function_name() const { return function; }
    int line() const { return where_line; }
};

// One top-level routine with the state of its innermost running frame.
struct RoutineEntry {
    uint64_t id = 0;
    Routine root;
    std::coroutine_handle<> leaf;
    WaitState wait;
    std::function<bool()> pred;   // the condition of the current Until wait
    std::function<bool()> alive;  // while it holds the routine goes on; once false it ends (WhileAlive)
    RoutineRunner* runner = nullptr;
    SourcePlace started_at;  // where the routine was started, to find it when it is stuck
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
// awaited leaves its predicate pending. Prefer lambdas that capture pointers or handles; with g++ 12, a lambda
// temporary inside a co_await expression that captures an owning object (a string, a shared_ptr) may be
// destroyed twice, so name such a lambda first and pass the name.
WaitAwaiter WaitUntilFn(std::function<bool()> pred);
template <class F>
WaitAwaiter WaitUntil(F&& pred) {
    return WaitUntilFn(std::function<bool()>(std::forward<F>(pred)));
}
// Resumes once the seconds of game time have passed or, sooner, on a pass in which pred() is true. The loop wakes
// for the deadline only, not to poll: the condition is seen on frames that run anyway, so it suits what input
// sets (a tap that cuts a wait short). Same lambda rules as WaitUntil.
WaitAwaiter WaitAtMostFn(double seconds, std::function<bool()> pred);
template <class F>
WaitAwaiter WaitAtMost(double seconds, F&& pred) {
    return WaitAtMostFn(seconds, std::function<bool()>(std::forward<F>(pred)));
}
// Resumes on the first routine pass in which pred() is false.
template <class F>
WaitAwaiter WaitWhile(F&& pred) {
    return WaitUntilFn([p = std::function<bool()>(std::forward<F>(pred))] { return !p(); });
}

WaitAwaiter WhileAliveFn(WaitAwaiter wait, std::function<bool()> alive);
// The wait, but the routine ends (with the routines awaiting it) as soon as one of the handles is dead, in
// place of checking each handle after the wait: co_await WhileAlive(Wait(0.25), self, board);
template <class... H>
WaitAwaiter WhileAlive(WaitAwaiter wait, const H&... handles) {
    return WhileAliveFn(wait, [handles...] { return (static_cast<bool>(handles) && ...); });
}

// Owns and steps the routines of one component.
class RoutineRunner {
public:
    enum class Phase { Update, EndOfFrame };

    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs the routine at once up to its first wait. Returns an id for Stop (0 when it finished at once).
    // where names the routine in Describe.
    uint64_t Start(Routine routine, SourcePlace where = SourcePlace::current());
    void Stop(uint64_t id);
    void StopAll();
    bool IsRunning(uint64_t id) const;
    bool Empty() const { return entries_.empty(); }
    size_t Count() const;

    // Resumes every routine whose wait is over in this phase.
    void Tick(Phase phase);
    // Tells the pacing how soon these routines need a frame (timed waits wake the loop; others keep it running).
    void RequestWakes() const;
    // One line per live routine: where it was started and what it waits for, to find one that is stuck.
    std::vector<std::string> Describe() const;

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
