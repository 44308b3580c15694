// Input gating: timed locks keep the longest, named locks open once, and the collect sound sequence.
#include <gtest/gtest.h>

#include "table/CollectSoundSystem.h"
#include "table/DisableSystem.h"
#include "table/TableSound.h"

namespace cardeloom {
namespace {

TEST(DisableSystemTest, TimedLocksTakeTheLongerAndRunDown) {
    DisableSystem d;
    d.Disable(0.1f);
    // A new timed lock replaces the running one only when it is longer, so 0.1, 0.25 and 0.1 leave
    // 0.25 seconds. The 0.2-second tick leaves about 0.05, which the 0.06 tick uses up.
    d.Disable(0.25f);
    d.Disable(0.1f);
    d.Tick(0.2f);
    EXPECT_FALSE(d.Available());
    d.Tick(0.06f);
    EXPECT_TRUE(d.Available());
    // Drag and undo run on timers of their own: 0.3 seconds outlast the 0.25 of the drag lock but
    // not the 0.5 of the undo lock, and neither closes the general gate.
    d.DisableDrag(0.25f);
    d.DisableUndo(0.5f);
    d.Tick(0.3f);
    EXPECT_TRUE(d.AvailableDrag());
    EXPECT_FALSE(d.AvailableUndo());
    EXPECT_TRUE(d.Available());
}

TEST(DisableSystemTest, NamedLocksHoldUntilReleasedOrReplay) {
    DisableSystem d;
    d.Disable(std::string("normal_stack_2"));
    // A name already held is not added again, so a single Release opens it. Ticks do not wear it
    // down.
    d.Disable(std::string("normal_stack_2"));
    EXPECT_EQ(d.disable_hand_guids.size(), 1u);
    d.Tick(100);
    EXPECT_FALSE(d.Available());
    d.Release("normal_stack_2");
    EXPECT_TRUE(d.Available());
    d.Disable(std::string("running_completed"));
    d.Disable(0.3f);
    d.Replay();
    EXPECT_FALSE(d.Available());  // the timed lock still runs
    d.Tick(0.3f);
    EXPECT_TRUE(d.Available());
}

TEST(CollectSoundSystemTest, ElevenCollectsWrapAndAResetStartsAgain) {
    TableSound::ClearPlayed();
    CollectSoundSystem c;
    for (int i = 0; i < 11; ++i) c.CollectPoker();
    auto played = TableSound::Played();
    ASSERT_EQ(played.size(), 11u);
    EXPECT_EQ(played[0], "collect_a_card_1");
    EXPECT_EQ(played[9], "collect_a_card_10");
    EXPECT_EQ(played[10], "collect_a_card_1");
    // After eleven collects the next sound would be number 2, so hearing number 1 shows the reset
    // and not the wrap.
    c.NextPoker();
    c.CollectPoker();
    EXPECT_EQ(TableSound::Played().back(), "collect_a_card_1");
}

}  // namespace
}  // namespace cardeloom
