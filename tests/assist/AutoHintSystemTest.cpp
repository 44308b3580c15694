// The idle hint: its timing after the last action, what it marks, and that a move or the setting ends it.
#include "AssistFixture.h"
#include "engine/core/Pacing.h"
#include "framework/ScenesManager/BaseScene.h"

namespace cardeloom {
namespace {

class AutoHintSystemTest : public AssistTest {
protected:
    bool Marking() { return bool(board->auto_hint_system->hint_game_object); }
    // Game seconds from now until the marking's arrow appears (or disappears, when shown is false).
    double SecondsUntil(bool shown, double limit) {
        const double start = engine::Time::time();
        h.RunUntil([&] { return Marking() == shown; }, limit);
        return engine::Time::time() - start;
    }
};

TEST_F(AutoHintSystemTest, MarksFifteenSecondsAfterTheLastActionAndAgainFiveSecondsAfterEachMarking) {
    TableRecord::Get().auto_hint_setting = true;
    Start(SavedLayout({{-C(9), S(6)}, {-C(10), H(5)}}));
    h.RunSeconds(3);
    TapStock();  // the last action
    EXPECT_NEAR(SecondsUntil(true, 20), 15.0, 0.1);
    h.RunSeconds(0.2);
    // The first move of the rules is marked: the red five, with its overlay.
    ASSERT_EQ(board->auto_hint_system->canva_groups.size(), 1u);
    EXPECT_EQ(board->auto_hint_system->canva_groups[0]->node()->parent(), Card(H(5))->node());
    // The arrow's tip points up at the marked card from just below its bottom edge, not from inside it.
    engine::Node* arrow = board->auto_hint_system->hint_game_object->Find("arrow");
    ASSERT_NE(arrow, nullptr);
    engine::Vec2 tip = arrow->TransformPoint({0, -51, 0}).xy();  // the picture points down, turned by 180
    engine::Vec2 bottom = Card(H(5))->node()->TransformPoint({0, -114.5f, 0}).xy();
    EXPECT_NEAR(tip.x, bottom.x, 1);
    EXPECT_LT(tip.y, bottom.y) << "the arrow's tip lies over the card";
    EXPECT_GT(tip.y, bottom.y - 30) << "the arrow's tip is far below the card";
    EXPECT_NEAR(SecondsUntil(false, 10), 5.35 - 0.2, 0.1);
    EXPECT_NEAR(SecondsUntil(true, 10), 5.0, 0.1);
    EXPECT_EQ(Numbers(Column(1)).back(), H(5));  // marking moves nothing
}

TEST_F(AutoHintSystemTest, AMoveWhileMarkedRemovesTheMarkingAtOnce) {
    TableRecord::Get().auto_hint_setting = true;
    Start(SavedLayout({{-C(9), S(6)}, {-C(10), H(5)}}));
    h.RunUntil([&] { return Marking() && !board->auto_hint_system->canva_groups.empty(); }, 20);
    engine::Node* overlay = board->auto_hint_system->canva_groups[0]->node();
    engine::Handle<engine::Node> watched(overlay);
    Tap(Card(H(5)));
    EXPECT_FALSE(Marking());
    EXPECT_TRUE(board->auto_hint_system->canva_groups.empty());
    EXPECT_TRUE(!watched || !watched->activeSelf());
}

TEST_F(AutoHintSystemTest, WithNoMoveAndOnlyTheWasteLeftTheStockPileIsMarked) {
    TableRecord::Get().auto_hint_setting = true;
    std::vector<int> tops = {S(5), C(5), H(9), D(9), S(13), H(13), D(2)};
    std::vector<std::vector<int>> columns(7);
    for (int n = 1; n <= 52; ++n)
        if (std::find(tops.begin(), tops.end(), n) == tops.end()) columns[0].push_back(-n);
    for (size_t k = 0; k < 7; ++k) columns[k].push_back(tops[k]);
    columns[0].erase(std::find(columns[0].begin(), columns[0].end(), -C(7)));
    Start(SavedLayout(columns, {}, {C(7)}));  // a black seven on the waste fits nowhere
    ASSERT_TRUE(Stock()->current_pokers.empty());
    ASSERT_TRUE(h.RunUntil([&] { return !board->auto_hint_system->canva_groups.empty(); }, 20));
    EXPECT_EQ(board->auto_hint_system->canva_groups[0]->node()->parent(), Stock()->node());
}

TEST_F(AutoHintSystemTest, WithTheSettingOffARestartStartsNothing) {
    TableRecord::Get().auto_hint_setting = false;
    Start(SavedLayout({{-C(9), S(6)}, {-C(10), H(5)}}));
    board->auto_hint_system->StartHint(board);
    EXPECT_EQ(Running(board->auto_hint_system), 0u);
    h.RunSeconds(20);
    EXPECT_FALSE(Marking());
}

TEST_F(AutoHintSystemTest, UnderADialogNothingIsMarkedNorPolledAndTheMarkingComesASecondAfterItCloses) {
    TableRecord::Get().auto_hint_setting = true;
    Start(SavedLayout({{-C(9), S(6)}, {-C(10), H(5)}}));
    engine::Node* scene_node = h.world().CreateNode("play_scene");
    auto* scene = scene_node->AddComponent<Corvinel::ScenesManager::BaseScene>();
    scene->SetSceneState("Covered");
    board->auto_hint_system->StartSystem(scene_node);
    board->auto_hint_system->StartHint(board);
    h.RunSeconds(30);
    EXPECT_FALSE(Marking());
    // A still dialog over the table: the hint asks the loop for no wake-up before its long deadline.
    engine::Pacing::Take();
    board->auto_hint_system->routines()->RequestWakes();
    EXPECT_GT(engine::Pacing::Take().wake_in, 20.0);
    scene->SetSceneState("Showed");
    EXPECT_NEAR(SecondsUntil(true, 5), 1.0, 0.1);
}

}  // namespace
}  // namespace cardeloom
