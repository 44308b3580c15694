// The global pointer switch: any busy key turns the dispatcher off; taps then reach no card.
#include "TableFixture.h"
#include "table/HandSystemHelper.h"

namespace cardeloom {
namespace {

using HandSystemHelperTest = TableTest;
using Corvinel::Helpers::HandSystemHelper;

TEST_F(HandSystemHelperTest, BusyKeysSwitchThePointerDispatcherOff) {
    Start(SavedLayout({{-30, 14}}));
    auto* hands = HandSystemHelper::Get();
    // The keys act as a set: "a" given twice is held once, so one RemoveBusy drops it.
    hands->AppendBusy("a");
    hands->AppendBusy("b");
    hands->AppendBusy("a");
    EXPECT_EQ(hands->disable_busys.size(), 2u);
    // The tap goes through the disabled dispatcher, so the ace stays on its column.
    Tap(Card(14));
    Settle();
    EXPECT_TRUE(Foundation(0)->current_pokers.empty());
    hands->RemoveBusy("a");
    // One key is still held here; the dispatcher comes back only when the last one goes.
    EXPECT_FALSE(engine::EventSystem::current()->enabled());
    hands->RemoveBusy("b");
    EXPECT_TRUE(engine::EventSystem::current()->enabled());
    Tap(Card(14));
    Settle();
    EXPECT_EQ(Numbers(Foundation(0)), std::vector<int>{14});
    hands->AppendBusy("c");
    // ClearBusy drops the held key without needing its name.
    hands->ClearBusy();
    EXPECT_TRUE(engine::EventSystem::current()->enabled());
    hands->Dispose();
}

}  // namespace
}  // namespace cardeloom
