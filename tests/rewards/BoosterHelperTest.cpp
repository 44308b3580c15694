// Balances: the starting table, spending and paying, saturation, the listeners that keep counters in step
// (called once per change, gone with their owner) and the count-up of the dynamic counter.
#include <climits>

#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "rewards/DynamicBoosterNumberUI.h"
#include "rewards/DynamicInvisibleBoosterNumberUI.h"
#include "rewards/RewardsFixture.h"
#include "rewards/StaticBoosterNumberUI.h"

namespace {

using cardeloom::BoosterHelper;

// Checks the starting table as plain text first, then payments and spends against the fixture's
// player record. A change is written to booster_configs and, unless it is a silent payment, passed
// to the callbacks that boosterlisteners holds for that key. The counter components register in
// the same static list and read the balance again when called, which is why a silent payment shows
// only at the next notice. Owners are told apart by address, and removing an owner drops its
// callbacks for every key.
TEST(BoosterTable, StartingBalancesComeFromTheFirstMatchingRow) {
    const std::string table =
        "name,booster,number\n"
        "coins,booster_coins,100\n"
        "short,booster_magic\n"
        "magic,booster_magic,2\n"
        "again,booster_magic,9\n"
        "bad,booster_gems,lots\n"
        "negative,booster_keys,-5\n";
    // The key is looked up in the second column and the number taken from the third; "coins" in
    // the first column plays no part.
    EXPECT_EQ(BoosterHelper::StartingBalance(table, "booster_coins"), 100);
    // The short row is passed over, the next one gives 2, and the later row with 9 is not used.
    EXPECT_EQ(BoosterHelper::StartingBalance(table, "booster_magic"), 2) << "a short row is no row";
    EXPECT_EQ(BoosterHelper::StartingBalance(table, "booster_gems"), 0) << "a bad number starts at 0";
    EXPECT_EQ(BoosterHelper::StartingBalance(table, "booster_keys"), 0);
    EXPECT_EQ(BoosterHelper::StartingBalance(table, "booster_none"), 0);
    EXPECT_EQ(BoosterHelper::StartingBalance("booster_coins,booster_coins,7\n", "booster_coins"), 0)
        << "the header is skipped";
    EXPECT_EQ(BoosterHelper::StartingBalance("", "booster_coins"), 0);
}

class BoosterHelperTest : public RewardsFixture {};

TEST_F(BoosterHelperTest, SpendingAndPayingKeepTheBalanceInRange) {
    // The coins start 10 below the limit, so that a small reward is enough to pass it.
    Record().booster_configs = {{"booster_magic", 1}, {"booster_coins", INT_MAX - 10}};
    EXPECT_TRUE(BoosterHelper::UseBooster("booster_magic", 1));
    EXPECT_FALSE(BoosterHelper::UseBooster("booster_magic", 1)) << "a balance of 0 cannot pay";
    EXPECT_EQ(BoosterHelper::GetBoosterNumber("booster_magic"), 0);
    EXPECT_FALSE(BoosterHelper::UseBooster("booster_coins", -5)) << "spending a negative amount would pay out";

    // The amount is multiplied first: 50 * 7 = 350, which would carry INT_MAX - 10 past the limit
    // by 340.
    BoosterHelper::RecordBoosterCoins(50, 7, true);
    EXPECT_EQ(BoosterHelper::GetBoosterNumber("booster_coins"), INT_MAX) << "the balance saturates";
    // Here the product alone is too large for an int, so it must be limited before it is added.
    BoosterHelper::RecordBoosterCoins(INT_MAX, INT_MAX, true);
    EXPECT_EQ(BoosterHelper::GetBoosterNumber("booster_coins"), INT_MAX) << "the amount itself saturates";
    // A negative amount and a negative multiplier are each refused, and the balance stays where it
    // was.
    BoosterHelper::RecordBoosterCoins(-100, 1, true);
    BoosterHelper::RecordBoosterCoins(100, -1, true);
    EXPECT_EQ(BoosterHelper::GetBoosterNumber("booster_coins"), INT_MAX) << "a negative reward is refused";
    EXPECT_EQ(Record().booster_configs.size(), 2u) << "one line per key";
}

TEST_F(BoosterHelperTest, ListenersHearEachChangeOnceAndLeaveWithTheirOwner) {
    Record().booster_configs = {{"booster_coins", 0}, {"booster_magic", 0}};
    int a = 0, b = 0, magic = 0;
    // Only the addresses of these two serve as owners; their values are never read.
    const int owner_a = 0, owner_b = 0;
    BoosterHelper::AddBoosterListener("booster_coins", &owner_a, [&] { ++a; });
    BoosterHelper::AddBoosterListener("booster_magic", &owner_a, [&] { ++magic; });
    BoosterHelper::AddBoosterListener("booster_coins", &owner_b, [&] { ++b; });

    BoosterHelper::RecordBoosterCoins(10, 1, true);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(magic, 0) << "only the key's listeners hear it";
    BoosterHelper::RecordBoosterCoins(10, 1, false);
    EXPECT_EQ(a, 1) << "a silent payment tells nobody";
    EXPECT_TRUE(BoosterHelper::UseBooster("booster_coins", 5));
    EXPECT_EQ(a, 2);
    EXPECT_FALSE(BoosterHelper::UseBooster("booster_coins", 500));
    EXPECT_EQ(a, 2) << "a refused spend changes nothing";

    BoosterHelper::RemoveBoosterListener(&owner_a);
    EXPECT_EQ(BoosterHelper::boosterlisteners.size(), 1u) << "both registrations of the owner are gone";
    BoosterHelper::BoosterInvoke("booster_coins");
    EXPECT_EQ(a, 2);
    // The callback of owner_b heard the first payment, the spend of 5 and this notice, which makes
    // 3. The silent payment and the refused spend are not among them.
    EXPECT_EQ(b, 3);

    // A counter destroyed by an earlier callback of the same change is not called any more.
    BoosterHelper::boosterlisteners.clear();
    // The order of registration matters: this callback runs first and removes owner_b while the
    // notice is still going round, so BoosterInvoke must not go on to call it.
    BoosterHelper::AddBoosterListener("booster_coins", &owner_a,
                                      [&] { BoosterHelper::RemoveBoosterListener(&owner_b); });
    BoosterHelper::AddBoosterListener("booster_coins", &owner_b, [&] { ++b; });
    BoosterHelper::BoosterInvoke("booster_coins");
    EXPECT_EQ(b, 3);
}

TEST_F(BoosterHelperTest, CountersFollowTheBalanceAndUnregisterWhenDestroyed) {
    Record().booster_configs = {{"booster_coins", 1000}, {"booster_magic", 0}};
    engine::Node* node = harness->world().CreateNode("counters");
    auto* label = node->CreateChild("static")->AddComponent<engine::Label>();
    auto* counter = label->node()->AddComponent<cardeloom::StaticBoosterNumberUI>();
    engine::Node* badge = node->CreateChild("badge");
    auto* invisible = badge->AddComponent<cardeloom::DynamicInvisibleBoosterNumberUI>();
    (void)invisible;
    // No frame has run since the components were added, so they fill their labels and register as
    // soon as they are added.
    EXPECT_EQ(label->text, "1,000");
    EXPECT_EQ(BoosterHelper::boosterlisteners.size(), 2u);

    BoosterHelper::RecordBoosterCoins(234, 1, false);
    EXPECT_EQ(label->text, "1,000") << "a silent payment leaves the counter until the next notice";
    BoosterHelper::BoosterInvoke("booster_coins");
    EXPECT_EQ(label->text, "1,234");
    EXPECT_EQ(counter->booster_number, 1234);

    // The badge follows booster_coins by default; show it on the magic balance instead.
    BoosterHelper::RemoveBoosterListener(invisible);
    invisible->booster = "booster_magic";
    invisible->Awake();
    EXPECT_FALSE(badge->activeSelf());
    // The badge has switched its own node off, yet its listener must still be called, or it could
    // never show itself again.
    BoosterHelper::RecordBoosterMagic(1, 1, true);
    EXPECT_TRUE(badge->activeSelf());

    engine::Destroy(node);
    // The frame lets the destruction take effect before the list is checked.
    harness->RunFrames(1);
    EXPECT_TRUE(BoosterHelper::boosterlisteners.empty()) << "destroyed counters leave no listener behind";
    BoosterHelper::RecordBoosterCoins(1, 1, true);
}

TEST_F(BoosterHelperTest, TheDynamicCounterCountsUpButNeverDown) {
    // The expected steps fit difference / 100 + 1 in whole numbers: 50 gives 1 and 250 gives 3.
    // The interval shares the half second among the whole steps, 250 / 3 = 83.
    EXPECT_EQ(cardeloom::DynamicBoosterNumberUI::CountStep(0, 50), 1);
    EXPECT_DOUBLE_EQ(cardeloom::DynamicBoosterNumberUI::CountInterval(0, 50, 0.5), 0.5 / 50);
    EXPECT_EQ(cardeloom::DynamicBoosterNumberUI::CountStep(0, 250), 3);
    EXPECT_DOUBLE_EQ(cardeloom::DynamicBoosterNumberUI::CountInterval(0, 250, 0.5), 0.5 / 83);
    EXPECT_EQ(cardeloom::DynamicBoosterNumberUI::CountStep(0, INT_MAX), INT_MAX / 100 + 1);

    Record().booster_configs = {{"booster_coins", 100}};
    auto* label = harness->world().CreateNode("dynamic")->AddComponent<engine::Label>();
    auto* counter = label->node()->AddComponent<cardeloom::DynamicBoosterNumberUI>();
    harness->RunFrames(1);
    EXPECT_EQ(label->text, "100");
    BoosterHelper::RecordBoosterCoins(250, 1, true);
    // Half of the 0.5 s count from 100 to 350.
    harness->RunSeconds(0.25);
    EXPECT_GT(counter->booster_number, 100);
    EXPECT_LT(counter->booster_number, 350) << "half way through the count";
    // 83 steps of 3 reach only 349, so the last step has to stop at 350 and not run on to 352.
    harness->RunSeconds(0.4);
    EXPECT_EQ(label->text, "350");
    EXPECT_TRUE(BoosterHelper::UseBooster("booster_coins", 300));
    // No time has run since the spend, so 350 - 300 = 50 must be shown without counting down.
    EXPECT_EQ(label->text, "50") << "spending shows at once";
}

}  // namespace
