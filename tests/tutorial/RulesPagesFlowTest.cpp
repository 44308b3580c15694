// The rules pages in the whole game: a new player's first deal opens them over the table, a player who has
// played before is not shown them again.
#include "flow/FlowFixture.h"

namespace {

class RulesPagesFlowTest : public FlowFixture {};

TEST_F(RulesPagesFlowTest, ANewPlayersFirstDealOpensTheRulesPagesAndClosingThemLeavesThePlayableTable) {
    harness->world().CreateNode("SolitaireSplash")->AddComponent<cardeloom::SolitaireSplash>();
    ASSERT_TRUE(RunUntilShowing("tutorial_scene", 30));
    CloseRulesPages();
    EXPECT_TRUE(RunUntilPlayable());
}

TEST_F(RulesPagesFlowTest, APlayerWhoHasPlayedBeforeIsNotShownThemAgain) {
    cardeloom::GameData::Get().play_number = 3;
    harness->world().CreateNode("SolitaireSplash")->AddComponent<cardeloom::SolitaireSplash>();
    ASSERT_TRUE(RunUntilPlayable());
    harness->RunSeconds(3);
    EXPECT_FALSE(Showing("tutorial_scene"));
}

}  // namespace
