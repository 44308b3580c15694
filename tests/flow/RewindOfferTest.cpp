// "Was this deal still winnable?" on the real play screen: the robot throws a winnable deal away, the stuck
// game's dialog runs the background search, and its rewind button takes the table back through the undo
// history to the last position from which a win exists, one proven won and the next proven lost.
#include <algorithm>

#include "assist/RewindPlan.h"
#include "assist/RewindSearch.h"
#include "assist/RobotPlayer.h"
#include "assist/SolutionHelper.h"
#include "engine/ui/Label.h"
#include "flow/FlowFixture.h"
#include "solver/Solver.h"
#include "table/DisableSystem.h"
#include "table/StepBufferSystem.h"

namespace {

using cardeloom::RewindPlan;

int Actions(const cardeloom::SolitaireBoard* board) {
    const auto& history = board->step_buffer_system->step_buffers;
    return int(std::count_if(history.begin(), history.end(), [](const auto& e) {
        return dynamic_cast<cardeloom::UserStepBuffer*>(e.get()) != nullptr;
    }));
}

bool Same(const solver::Position& a, const solver::Position& b) {
    return a.columns == b.columns && a.face_down == b.face_down && a.foundation == b.foundation && a.stock == b.stock &&
           a.waste == b.waste;
}

solver::Outcome Decide(const solver::Position& p) {
    return solver::Solver(solver::SolveOptions{UINT64_MAX, 20, nullptr}).Solve(p).outcome;
}

class RewindOfferTest : public FlowFixture {
protected:
    std::string Offer(const std::string& inside) {
        return Path("resurrection_scene", "main_canvas/root/rewind_offer/" + inside);
    }

    // Deals shipped draw-one lines the easy player loses (every shipped line is proven winnable) until the
    // robot, which plays much like it, throws one away and the board reports the game stuck.
    void PlayTheRobotIntoAStuckGame(bool lost_here = false) {
        Launch();
        cardeloom::GameData::Get().play_number = 5;  // a seasoned player: no rules pages before each deal
        const auto& pool = cardeloom::SolutionHelper::normal_solitaire_datas;
        int tried = 0;
        for (const std::string& line : pool) {
            if (line.rfind("0,", 0) != 0) continue;
            if (++tried > 40) break;
            auto list = cardeloom::SolutionHelper::ParseNormalLine(line);
            ASSERT_TRUE(list);
            Play()->StartPlay(cardeloom::SolitaireStart(*list), {});
            ASSERT_TRUE(RunUntilPlayable());
            harness->RunSeconds(4);
            for (int i = 0; i < 600 && !Showing("resurrection_scene") && Board()->solitaire_playing; ++i) {
                if (!cardeloom::RobotPlayer::StartPlayRunning(Board())) Board()->LevelFaild();
                harness->RunSeconds(0.6);
            }
            if (Showing("resurrection_scene")) {
                harness->RunFrames(2);
                auto search = Play()->rewind_search();
                ASSERT_TRUE(search) << "a stuck game starts the background search";
                search->WaitDone();
                if (!lost_here || search->Poll()->kind == cardeloom::RewindAnswer::Kind::Rewind) return;
                // Stuck for the hints but not lost (a win needs moves no hint shows): a deal further on.
                ASSERT_TRUE(harness->Tap(Path("resurrection_scene", "main_canvas/root/title_background/close_button")));
                ASSERT_TRUE(RunUntilShowing("replay_scene", 5));
                ASSERT_TRUE(harness->Tap(Path("replay_scene", "main_canvas/root/title_background/close_button")));
                harness->RunSeconds(1);
                continue;
            }
            harness->RunSeconds(8);  // the robot won this one: let the victory run out
        }
        FAIL() << "no deal ended as the test needs";
    }
};

TEST_F(RewindOfferTest, RewindsTheStuckGameToTheLastWinnableMoveThroughTheUndoHistory) {
    PlayTheRobotIntoAStuckGame(true);
    if (HasFatalFailure()) return;
    const std::vector<solver::Position> history = RewindPlan::HistoryPositions(*Board());
    const int actions = Actions(Board());
    ASSERT_EQ(int(history.size()), actions + 1);

    auto search = Play()->rewind_search();
    const bool offered =
        harness->RunUntil([&] { return harness->Find(Offer("rewind_button"))->activeInHierarchy(); }, 10);
    ASSERT_TRUE(search->Poll());
    ASSERT_TRUE(offered) << "answer " << int(search->Poll()->kind) << " steps " << search->Poll()->steps;
    const cardeloom::RewindAnswer answer = *search->Poll();
    ASSERT_EQ(answer.kind, cardeloom::RewindAnswer::Kind::Rewind);
    const int steps = answer.steps;
    ASSERT_GT(steps, 0);
    ASSERT_LT(steps, int(history.size()));
    // The step is the boundary: won from there, lost one action later.
    EXPECT_EQ(Decide(history[steps]), solver::Outcome::Win);
    EXPECT_EQ(Decide(history[steps - 1]), solver::Outcome::Loss);
    const auto* label = harness->Find(Offer("status_label"))->GetComponent<engine::Label>();
    EXPECT_NE(label->text.find(steps == 1 ? "one move" : std::to_string(steps) + " moves"), std::string::npos)
        << label->text;

    ASSERT_TRUE(harness->Tap(Offer("rewind_button")));
    harness->RunSeconds(1 + 0.4 * steps);
    EXPECT_FALSE(Showing("resurrection_scene"));
    EXPECT_EQ(Actions(Board()), actions - steps) << "one press of undo per action, no more";
    auto now = RewindPlan::ToPosition(Board()->Layout());
    ASSERT_TRUE(now);
    EXPECT_TRUE(Same(*now, history[steps])) << "the table lies as the plan said it would";
    EXPECT_TRUE(Board()->disable_system->Available()) << "the player has the table back";
}

TEST_F(RewindOfferTest, MovingOnDropsTheSearchAndItsOffer) {
    PlayTheRobotIntoAStuckGame();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Play()->rewind_search());
    ASSERT_TRUE(harness->Tap(Path("resurrection_scene", "main_canvas/root/title_background/close_button")));
    ASSERT_TRUE(RunUntilShowing("replay_scene", 5));
    EXPECT_TRUE(harness->Find(Path("replay_scene", "main_canvas/root/rewind_offer")))
        << "the replay dialog offers it too";
    ASSERT_TRUE(harness->Tap(Path("replay_scene", "main_canvas/root/title_background/close_button")));
    harness->RunSeconds(1);
    Board()->PlayerUndo();
    harness->RunSeconds(0.5);
    EXPECT_FALSE(Play()->rewind_search()) << "a change of the history cancels the search";
}

}  // namespace
