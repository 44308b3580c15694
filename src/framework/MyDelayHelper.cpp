// Named delayed actions under the object "delays", checked against the game clock every frame.
#include "framework/MyDelayHelper.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Pacing.h"
#include "engine/core/World.h"
#include "engine/time/TimeSpan.h"
#include "framework/MySystemHelper.h"

namespace Corvinel::Helpers {

// Runs an action after a delay, with one pending action per name. Each name has a node under
// "delays" whose component holds deadline and action, and Update compares the deadline with the
// clock. A repeated call before the deadline replaces both, so the earlier action never runs;
// without a world the call does nothing.
void MyDelayHelper::DelayRunning(const std::string& delay_style, float duration, std::function<void()> action) {
    engine::World* world = engine::World::Current();
    if (!world) return;
    engine::Node* holder = world->Find("delays");
    if (!holder) holder = world->CreateNode("delays");
    engine::Node* n = holder->Find(delay_style);
    MyDelayHelper* helper = n ? n->GetComponent<MyDelayHelper>() : nullptr;
    if (!helper) helper = (n ? n : holder->CreateChild(delay_style))->AddComponent<MyDelayHelper>();
    helper->system_time = MySystemHelper::Now().AddSeconds(duration);
    helper->action = std::move(action);
}

void MyDelayHelper::Update() {
    engine::DateTime now = MySystemHelper::Now();
    if (system_time < now) {
        // Moved to a local so that the call below does not depend on this component after Destroy.
        auto run = std::move(action);
        action = nullptr;
        system_time = engine::DateTime(engine::DateTime::MaxTicks);
        engine::Destroy(node());
        if (run) run();
        return;
    }
    // An idle loop sleeps; wake it when the deadline comes.
    if (system_time.Ticks() != engine::DateTime::MaxTicks) {
        double left = double(system_time.Ticks() - now.Ticks()) / double(engine::TimeSpan::TicksPerSecond);
        // The test above is strict, so the extra millisecond wakes the loop just past the
        // deadline.
        engine::Pacing::RequestWakeIn(std::max(0.0, left) + 0.001);
    }
}

}  // namespace Corvinel::Helpers
