// The step queue: presentations queued after a game run one at a time, held by tokens, released when the
// followed scene is shown again; and input-busy periods that silence the back key and card input together.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Corvinel::ScenesManager {
class BaseScene;
}

namespace Corvinel::Helpers {

class MyStackHelper {
public:
    // True: it is presenting something and will make the queue advance when done. False: nothing to show.
    using StackMethod = std::function<bool()>;

    static inline std::vector<StackMethod> stack_queue;    // oldest first
    static inline std::vector<std::string> stack_strings;  // hold tokens

    // Where busy tokens switch off the application's pointer input (the card table's HandSystemHelper
    // plugs its AppendBusy and RemoveBusy in). Until something is plugged in, busy tokens switch the
    // pointer dispatcher off directly while any is held.
    struct InputGate {
        std::function<void(const std::string&)> append, remove;
    };
    static inline InputGate hand_gate;

    static void AppendStack(StackMethod method);
    static void AppendStack(const std::string& stack);
    static void DeleteStack(const std::string& stack);
    static void ClearStack();
    static void UpdateStack();
    static std::vector<StackMethod> GetStackMethods() { return stack_queue; }

    // Queues a pause of the queue for duration seconds.
    static void AppendDelayStack(float duration);
    // Holds the queue and blocks input for duration seconds, then releases and runs the action.
    static void DelayStack(float duration, std::function<void()> action);
    // Blocks input for duration seconds of game time, then unblocks and runs the action.
    static void AppendInputBusy(float duration, std::function<void()> action);
    // Blocks input until the token handed back is deleted.
    static void AppendInputBusy(std::string& token);
    static void DeleteInputBusy(const std::string& token);

    // Makes the queue follow the scene: every time it is shown again, input pauses 0.4 s and the queue
    // advances if the scene is still shown.
    static void BanndingScene(ScenesManager::BaseScene* base_scene);

    static constexpr float kFollowPause = 0.4f;  // seconds
};

}  // namespace Corvinel::Helpers
