// Queue advance, hold tokens and timed busy periods. Timed waits run as routines of a small hidden runner
// object, on game time.
#include "framework/MyStackHelper.h"

#include <algorithm>
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/input/EventSystem.h"
#include "engine/random/Random.h"
#include "framework/EscapeInputHelper.h"
#include "framework/ScenesManager/BaseScene.h"
#include "framework/SingletonBehaviour.h"

namespace Corvinel::Helpers {

namespace {

// Owns the routines of the timed busy periods so that they live as long as the world.
class MyStackRunner : public SingletonBehaviour<MyStackRunner> {
public:
    std::string TypeName() const override { return "MyStackRunner"; }
};

// Both parameters are taken by value because the coroutine outlives the call that starts it: a
// reference would dangle by the time the wait ends.
engine::Routine AfterRunning(double seconds, std::function<void()> action) {
    co_await engine::Wait(seconds);
    if (action) action();
}

// Without a runner nothing is scheduled and the action does not run.
void RunAfter(double seconds, std::function<void()> action) {
    if (auto* runner = MyStackRunner::Get()) runner->StartRoutine(AfterRunning(seconds, std::move(action)));
}

// The fallback gate: the pointer dispatcher is on exactly while no busy token is held.
std::vector<std::string>& GateKeys() {
    static std::vector<std::string> keys;
    return keys;
}
void GateRefresh() {
    // The switch is recomputed from the list instead of being toggled, so a repeated refresh does
    // no harm.
    if (auto* events = engine::EventSystem::current()) events->SetEnabled(GateKeys().empty());
}

void HandAppend(const std::string& key) {
    // A plugged-in gate takes over completely; the fallback list and the pointer dispatcher are
    // then left alone.
    if (MyStackHelper::hand_gate.append) return MyStackHelper::hand_gate.append(key);
    auto& keys = GateKeys();
    // A key is listed once however often it is appended, so a single removal releases it.
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    GateRefresh();
}

void HandRemove(const std::string& key) {
    if (MyStackHelper::hand_gate.remove) return MyStackHelper::hand_gate.remove(key);
    auto& keys = GateKeys();
    if (auto it = std::find(keys.begin(), keys.end(), key); it != keys.end()) keys.erase(it);
    GateRefresh();
}

}  // namespace

void MyStackHelper::AppendStack(StackMethod method) {
    // An empty function is refused here because UpdateStack calls each entry unchecked and would
    // throw.
    if (method) stack_queue.push_back(std::move(method));
}

void MyStackHelper::AppendStack(const std::string& stack) { stack_strings.push_back(stack); }

void MyStackHelper::DeleteStack(const std::string& stack) {
    // Only the first match goes, so a token appended twice must be deleted twice. Lifting a hold
    // does not advance the queue; that takes an UpdateStack call.
    if (auto it = std::find(stack_strings.begin(), stack_strings.end(), stack); it != stack_strings.end())
        stack_strings.erase(it);
}

void MyStackHelper::ClearStack() {
    // Waits already started are not cancelled: their tokens are simply no longer found, and their
    // actions still run.
    stack_queue.clear();
    stack_strings.clear();
}

void MyStackHelper::UpdateStack() {
    if (!stack_strings.empty()) return;
    // A method may queue more or advance the queue itself; walk a snapshot and remove each before calling it.
    auto snapshot = stack_queue;
    for (auto& method : snapshot) {
        if (!stack_queue.empty()) stack_queue.erase(stack_queue.begin());
        // False moves straight on to the next step, true ends the walk. With A returning false and
        // B true, both are used up and C stays queued for the next UpdateStack.
        if (method()) return;
    }
}

void MyStackHelper::AppendDelayStack(float duration) {
    AppendStack([duration] {
        DelayStack(duration, [] { UpdateStack(); });
        // True stops the walk here; the timer's UpdateStack resumes it after the hold is gone.
        return true;
    });
}

void MyStackHelper::DelayStack(float duration, std::function<void()> action) {
    std::string hold = engine::NewGuid();
    AppendStack(hold);
    AppendInputBusy(duration, [hold, action = std::move(action)] {
        // The hold goes before the action, since an action that calls UpdateStack would otherwise
        // be turned back by it.
        DeleteStack(hold);
        if (action) action();
    });
}

void MyStackHelper::AppendInputBusy(float duration, std::function<void()> action) {
    std::string token;
    // The string argument selects the token overload, which fills token in; the lambda below must
    // therefore copy it only after this call.
    AppendInputBusy(token);
    RunAfter(duration, [token, action = std::move(action)] {
        DeleteInputBusy(token);
        if (action) action();
    });
}

void MyStackHelper::AppendInputBusy(std::string& token) {
    token = engine::NewGuid();
    EscapeInputHelper::Get()->AppendBusy(token);
    HandAppend(token);
}

void MyStackHelper::DeleteInputBusy(const std::string& token) {
    if (auto* escape = EscapeInputHelper::Get()) escape->RemoveBusy(token);
    HandRemove(token);
}

void MyStackHelper::BanndingScene(ScenesManager::BaseScene* base_scene) {
    if (!base_scene) return;
    // This drops every listener in the scene's events, not just an earlier one from here, so
    // binding twice does not advance the queue twice.
    base_scene->RemoveAllListeners();
    // The handle lets the delayed check notice a scene destroyed during the pause.
    engine::Handle<ScenesManager::BaseScene> scene(base_scene);
    base_scene->AddListener([scene](const std::string& state, ScenesManager::BaseScene*) {
        if (state != "Showed") return;
        AppendInputBusy(kFollowPause, [scene] {
            if (scene && scene->SceneState == "Showed") UpdateStack();
        });
    });
    // The queue also advances at once, without waiting for the next "Showed".
    UpdateStack();
}

}  // namespace Corvinel::Helpers
