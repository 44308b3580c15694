// The missions screen as a player meets it: a completed mission sends five copies of its reward icon flying
// to the points bar, one after another, and the calendar opened from the daily-challenge mission comes back
// to the missions when it is closed; a target of one reads in the singular.
#include <set>

#include "engine/ui/Label.h"
#include "flow/FlowFixture.h"
#include "rewards/DailyMissionHelper.h"

namespace {

using cardeloom::DailyMissionHelper;
using cardeloom::GameData;

// The tests share one order: launch, make new missions, adjust the live mission data where needed,
// and only then open the screen, so that it opens on the values the test has set. Nodes are then
// looked up by path below the scene's root canvas.
class MissionsScreen : public FlowFixture {
protected:
    std::string InMissions(const std::string& inside) {
        return Path("daily_mission_scene", "main_canvas/root/" + inside);
    }
    // The index found here is also the number in the row's node name, so a type at index 2 is
    // looked up as mission_2. It is -1 when no mission has the type, so callers assert on it
    // before casting it to size_t, where -1 would become a huge index.
    int RowOf(const std::string& type) {
        const auto& missions = GameData::Get().daily_mission_datas;
        for (size_t i = 0; i < missions.size(); ++i)
            if (missions[i].mission_type == type) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(MissionsScreen, ACompletedMissionSendsFiveRewardIconsToTheBarOneAfterAnother) {
    Launch();
    DailyMissionHelper::NewDailyMission();
    const int row = RowOf("win_random_game");
    ASSERT_GE(row, 0);
    auto& m = GameData::Get().daily_mission_datas[size_t(row)];
    // Raising the count to its target completes the mission without playing a game.
    m.current_number = m.mission_number;
    DailyMissionHelper::ViewMission();
    ASSERT_TRUE(RunUntilShowing("daily_mission_scene", 5));
    engine::Node* canvas = harness->Find(Path("daily_mission_scene", "main_canvas/root"));
    engine::Node* target = harness->Find(InMissions("mission_progress/reward_icon"));
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(target, nullptr);

    // Copies overlap in time and the same one is met in many frames, so a set of node pointers
    // counts each once, while most keeps the highest number present in a single frame.
    std::set<const engine::Node*> seen;
    size_t most = 0;
    float closest = 1e9f;
    bool pulsed = false;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        harness->RunFrames(1);
        size_t now = 0;
        for (engine::Node* c : canvas->children()) {
            // A copy already being destroyed can still be among the children, and must not count
            // as in flight.
            if (c->name() != "reward_icon_copy" || c->IsDestroying()) continue;
            ++now;
            seen.insert(c);
            // This is the minimum over all copies and frames, so the check below shows that at
            // least one copy came within 40 units, not that each did.
            closest = std::min(closest, (c->position() - target->position()).Length());
        }
        most = std::max(most, now);
        // The pulse is brief, so it is latched; the 0.001 margin ignores rounding around a scale
        // of 1.
        pulsed = pulsed || target->localScale().x > 1.001f;
    }
    EXPECT_EQ(seen.size(), 5u) << "five copies";
    EXPECT_GT(most, 1u) << "flying one after another, several in the air at once";
    EXPECT_LT(closest, 40.0f) << "they reach the bar's icon";
    EXPECT_TRUE(pulsed) << "which pulses as they land";
    size_t left = 0;
    for (engine::Node* c : canvas->children()) left += c->name() == "reward_icon_copy" && !c->IsDestroying();
    EXPECT_EQ(left, 0u) << "every copy is gone after landing";
}

TEST_F(MissionsScreen, TheCalendarOpenedFromTheDailyChallengeMissionComesBackToTheMissions) {
    Launch();
    DailyMissionHelper::NewDailyMission();
    const int row = RowOf("win_daily_challenge");
    ASSERT_GE(row, 0);
    DailyMissionHelper::ViewMission();
    ASSERT_TRUE(RunUntilShowing("daily_mission_scene", 5));
    harness->RunSeconds(1);
    ASSERT_TRUE(harness->Tap(InMissions("mission_layouts/mission_" + std::to_string(row) + "/play_button")));
    ASSERT_TRUE(RunUntilShowing("challenges_scene", 5));
    EXPECT_TRUE(Path("daily_mission_scene", "").empty()) << "the calendar takes the missions' place";
    ASSERT_TRUE(harness->Tap(Path("challenges_scene", "main_canvas/root/title_background/close_button")));
    ASSERT_TRUE(RunUntilShowing("daily_mission_scene", 5)) << "closing the calendar comes back to the missions";
    EXPECT_TRUE(Path("challenges_scene", "").empty());
}

}  // namespace

TEST_F(MissionsScreen, ATargetOfOneReadsInTheSingular) {
    Launch();
    DailyMissionHelper::NewDailyMission();
    auto& missions = GameData::Get().daily_mission_datas;
    const int one = RowOf("win_daily_challenge"), two = RowOf("win_random_game");
    ASSERT_GE(one, 0);
    ASSERT_GE(two, 0);
    // Both targets are fixed here so the expected titles don't depend on the generated missions: 1
    // must give "challenge", 2 must give "games".
    missions[size_t(one)].mission_number = 1;
    missions[size_t(two)].mission_number = 2;
    DailyMissionHelper::ViewMission();
    ASSERT_TRUE(RunUntilShowing("daily_mission_scene", 5));
    // A missing node or label yields a placeholder text, so the comparison fails readably instead
    // of dereferencing null.
    auto title = [&](int row) {
        engine::Node* n =
            harness->Find(InMissions("mission_layouts/mission_" + std::to_string(row) + "/mission_title"));
        auto* label = n ? n->GetComponent<engine::Label>() : nullptr;
        return label ? label->text : std::string("(no title)");
    };
    EXPECT_EQ(title(one), "Win 1 daily challenge");
    EXPECT_EQ(title(two), "Win 2 games");
}
