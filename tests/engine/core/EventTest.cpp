// Events: listeners added or removed while the event runs.
#include <gtest/gtest.h>

#include "engine/core/Event.h"

using engine::Event;

// Changes the listener list from inside a running Invoke: a listener added during a call first
// hears the next one, so the calls with 1 and 2 give 1, 101, 102, 20.
TEST(Event, ListenerRemovingItselfAndAddingAnotherDuringInvoke) {
    Event<int> ev;
    std::vector<int> seen;
    uint64_t self = 0;
    self = ev.AddListener([&](int v) {
        seen.push_back(v);
        ev.RemoveListener(self);
        ev.AddListener([&](int w) { seen.push_back(w * 10); });
    });
    ev.AddListener([&](int v) { seen.push_back(v + 100); });
    ev.Invoke(1);
    ev.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 101, 102, 20}));
    ev.RemoveAllListeners();
    ev.Invoke(3);
    EXPECT_EQ(ev.Count(), 0u);
    EXPECT_EQ(seen.size(), 4u);
}
