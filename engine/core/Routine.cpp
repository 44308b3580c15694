// Stepping of routines: waits are checked in the frame loop's routine and end-of-frame passes.
#include "engine/core/Routine.h"

#include <exception>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Pacing.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Runs chains of nested coroutines, one RoutineEntry per chain, whose leaf is the frame to resume
// next. Start and Tick both go through Resume; the leaf then runs until a WaitAwaiter copies its
// wait into the entry, and a later Tick asks Ready whether that wait is over. Resume sets the
// current runner and pass as globals, so that a new wait can record the pass in which it began.
// Finished entries stay in the list until ticking_ is back at zero, because Tick and Resume still
// hold references to them.
constexpr double kTimeEpsilon = 1e-9;  // absorbs float drift of summed fixed steps
RoutineRunner* g_current_runner = nullptr;
uint64_t g_current_pass = 0;

// Functions of awaiters made but not yet awaited, by key.
std::unordered_map<uint64_t, std::function<bool()>>& Pending() {
    static thread_local std::unordered_map<uint64_t, std::function<bool()>> pending;
    return pending;
}
// Keys start at 1, so 0 in a WaitState means that no function was parked. Table and counter are
// per thread, so an awaiter must be awaited on the thread that made it.
uint64_t Park(std::function<bool()> fn) {
    static thread_local uint64_t next_key = 0;
    Pending().emplace(++next_key, std::move(fn));
    return next_key;
}
std::function<bool()> Claim(uint64_t key) {
    if (!key) return {};
    auto it = Pending().find(key);
    if (it == Pending().end()) return {};
    std::function<bool()> fn = std::move(it->second);
    Pending().erase(it);
    return fn;
}
}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        // The parent becomes the leaf before it runs, or the next Resume would resume this
        // finished frame.
        if (p.entry) p.entry->leaf = p.continuation;
        return p.continuation;
    }
    if (p.entry) p.entry->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::Error("routine stopped by an exception: {}", ex.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
    // The frame finishes through final_suspend; the whole chain is stopped so no caller runs on half-done work.
    if (entry) entry->stop_requested = true;
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    auto& child = h_.promise();
    // Sharing the parent's entry makes waits inside the child land where the runner looks for
    // them; returning h_ below starts the child at once, within the same resume.
    child.entry = parent.promise().entry;
    child.continuation = parent;
    if (child.entry) child.entry->leaf = h_;
    return h_;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
    RoutineEntry* e = h.promise().entry;
    std::function<bool()> pred = Claim(state.pred_key), alive = Claim(state.alive_key);
    if (!e) return;
    e->pred = std::move(pred);
    e->alive = std::move(alive);
    e->wait = state;
    e->wait.frame = Time::frameCount();
    // Ready wants a pass later than this one: a wait begun in pass 5 can end in pass 6 at the
    // earliest. 0 lies before every pass.
    e->wait.pass = g_current_runner == e->runner ? g_current_pass : 0;
    // until held a duration up to here and becomes a deadline when the wait is awaited: Wait(0.5)
    // awaited at game time 10 ends at 10.5.
    if (e->wait.kind == WaitState::Kind::Seconds) e->wait.until += Time::time();
    if (e->wait.kind == WaitState::Kind::Realtime) e->wait.until += Time::unscaledTime();
}

WaitAwaiter Wait(double seconds) { return {{WaitState::Kind::Seconds, seconds}}; }
WaitAwaiter WaitRealtime(double seconds) { return {{WaitState::Kind::Realtime, seconds}}; }
WaitAwaiter NextFrame() { return {{WaitState::Kind::NextFrame}}; }
WaitAwaiter EndOfFrame() { return {{WaitState::Kind::EndOfFrame}}; }
WaitAwaiter WaitUntilFn(std::function<bool()> pred) {
    WaitAwaiter w{{WaitState::Kind::Until}};
    w.state.pred_key = Park(std::move(pred));
    return w;
}
WaitAwaiter WaitAtMostFn(double seconds, std::function<bool()> pred) {
    WaitAwaiter w = Wait(seconds);
    w.state.pred_key = Park(std::move(pred));
    return w;
}
WaitAwaiter WhileAliveFn(WaitAwaiter wait, std::function<bool()> alive) {
    wait.state.alive_key = Park(std::move(alive));
    return wait;
}

RoutineRunner::~RoutineRunner() {
    // Frames are destroyed with their entries.
    entries_.clear();
}

uint64_t RoutineRunner::Start(Routine routine, SourcePlace where) {
    if (!routine.valid() || routine.done()) return 0;
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = next_id_++;
    entry->runner = this;
    entry->started_at = where;
    entry->leaf = routine.handle();
    // Set before Resume, since the awaiters find the entry through the promise.
    routine.handle().promise().entry = entry.get();
    entry->root = std::move(routine);
    RoutineEntry& e = *entry;
    entries_.push_back(std::move(entry));
    Resume(e);
    // Read before Compact, which frees e if the routine is done.
    uint64_t id = e.id;
    if (e.done && ticking_ == 0) Compact();
    return id;
}

void RoutineRunner::Resume(RoutineEntry& e) {
    RoutineRunner* prev_runner = g_current_runner;
    uint64_t prev_pass = g_current_pass;
    g_current_runner = this;
    g_current_pass = pass_;
    // Cleared before the resume; doing it afterwards would wipe the wait the routine has just
    // recorded.
    e.wait = {};
    e.pred = nullptr;
    e.alive = nullptr;
    e.running = true;
    // While this is above zero nothing is compacted, so a routine that calls Stop or StopAll does
    // not free its own entry.
    ++ticking_;
    e.leaf.resume();
    --ticking_;
    e.running = false;
    g_current_runner = prev_runner;
    g_current_pass = prev_pass;
    if (e.stop_requested) e.done = true;
    if (e.done) e.root = Routine();  // destroys the frames of the whole chain
}

bool RoutineRunner::Ready(const RoutineEntry& e, Phase phase) const {
    using K = WaitState::Kind;
    const WaitState& w = e.wait;
    if (phase == Phase::EndOfFrame) return w.kind == K::EndOfFrame && w.pass < pass_;
    switch (w.kind) {
        case K::None: return true;
        // Without the epsilon, ten steps of 0.1 sum to 0.9999999999999999 and miss a deadline of 1
        // by a whole frame.
        case K::Seconds: return w.pass < pass_ && (Time::time() + kTimeEpsilon >= w.until || (e.pred && e.pred()));
        case K::Realtime: return w.pass < pass_ && Time::unscaledTime() + kTimeEpsilon >= w.until;
        // Compares frames, not passes: a wait begun in frame 7 before the routine pass must not
        // end in that same frame.
        case K::NextFrame: return Time::frameCount() > w.frame;
        case K::EndOfFrame: return false;
        case K::Until: return w.pass < pass_ && (!e.pred || e.pred());
    }
    return false;
}

void RoutineRunner::Tick(Phase phase) {
    ++pass_;
    ++ticking_;
    // Routines started during this pass wait for the next one.
    size_t n = entries_.size();
    // Indexed, as a resumed routine may call Start and make the vector reallocate; the entries
    // themselves stay put on the heap.
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.done || e.running) continue;
        // Checked ahead of Ready in both phases, so a routine ends on the next pass after its
        // check fails, however long its wait.
        if (e.alive && !e.alive()) StopEntry(e);
        else if (Ready(e, phase)) Resume(e);
    }
    --ticking_;
    if (ticking_ == 0) Compact();
}

void RoutineRunner::RequestWakes() const {
    using K = WaitState::Kind;
    for (auto& e : entries_) {
        if (e->done) continue;
        switch (e->wait.kind) {
            case K::Seconds: {
                double scale = Time::timeScale();
                // Game seconds become real ones: 1 s left at scale 0.5 is 2 s. At scale 0 the
                // deadline comes no nearer, so no wake is asked for.
                if (scale > 0) Pacing::RequestWakeIn((e->wait.until - Time::time()) / scale);
                break;
            }
            case K::Realtime: Pacing::RequestWakeIn(e->wait.until - Time::unscaledTime()); break;
            // A condition usually flips because of input, which wakes the loop anyway; poll it gently.
            case K::Until: Pacing::RequestWakeIn(0.1); break;
            default: Pacing::RequestFrames(); break;
        }
    }
}

std::vector<std::string> RoutineRunner::Describe() const {
    using K = WaitState::Kind;
    std::vector<std::string> out;
    for (auto& e : entries_) {
        if (e->done) continue;
        std::string wait;
        switch (e->wait.kind) {
            case K::None: wait = "running"; break;
            case K::Seconds: wait = fmt::format("waits {:.2f} s more", e->wait.until - Time::time()); break;
            case K::Realtime:
                wait = fmt::format("waits {:.2f} s more of real time", e->wait.until - Time::unscaledTime());
                break;
            case K::NextFrame: wait = "waits for the next frame"; break;
            case K::EndOfFrame: wait = "waits for the end of the frame"; break;
            case K::Until: wait = "waits for a condition"; break;
        }
        out.push_back(fmt::format("{} ({}:{}): {} since frame {}", e->started_at.function_name(),
                                  e->started_at.file_name(), e->started_at.line(), wait, e->wait.frame));
    }
    return out;
}

// A running routine is stopped at its next wait; a suspended one has its frames destroyed now.
void RoutineRunner::StopEntry(RoutineEntry& e) {
    if (e.done) return;
    if (e.running) {
        // Its frame is on the call stack and cannot be destroyed here; Resume sees the flag once
        // the routine suspends.
        e.stop_requested = true;
    } else {
        e.done = true;
        e.root = Routine();
    }
}

void RoutineRunner::Stop(uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id) StopEntry(*e);
    if (ticking_ == 0) Compact();
}

void RoutineRunner::StopAll() {
    for (auto& e : entries_) StopEntry(*e);
    if (ticking_ == 0) Compact();
}

bool RoutineRunner::IsRunning(uint64_t id) const {
    for (auto& e : entries_)
        if (e->id == id) return !e->done && !e->stop_requested;
    return false;
}

size_t RoutineRunner::Count() const {
    size_t n = 0;
    for (auto& e : entries_) n += (!e->done && !e->stop_requested) ? 1 : 0;
    return n;
}

// Call only with ticking_ at zero: erasing shifts the indices Tick uses and frees entries Resume
// refers to.
void RoutineRunner::Compact() {
    std::erase_if(entries_, [](const std::unique_ptr<RoutineEntry>& e) { return e->done && !e->running; });
}

}  // namespace engine
