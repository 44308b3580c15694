// An idle game asks the frame loop for no frames: after the deal, with the clock running, under the pause menu.
#include "engine/core/Pacing.h"
#include "flow/FlowFixture.h"

namespace {

class IdlePacingTest : public FlowFixture {
protected:
    // Frames over the given seconds that asked for another frame at once rather than a timed wake-up. A
    // background download's completion asks for a few; a per-frame waker asks for all of them.
    static constexpr int kFew = 40;
    int BusyFrames(double seconds) {
        engine::Pacing::Take();
        int busy = 0;
        for (int i = 0; i < int(seconds * 60); ++i) {
            harness->RunFrames(1);
            if (engine::Pacing::Take().frames) ++busy;
        }
        return busy;
    }
};

TEST_F(IdlePacingTest, SettledBoardClockAndPauseMenuOnlyWakeOnTimers) {
    Launch();
    harness->RunSeconds(2);  // the deal's last flights
    EXPECT_LT(BusyFrames(8), kFew) << "the dealt board before the first action";

    std::string board = Play()->node()->Path() + "/main_canvas/root/solitaire_board/";
    ASSERT_TRUE(harness->Tap(board + "collect_next_layouts/next_layouts/next_hide_pokers"));
    harness->RunSeconds(1);
    EXPECT_LT(BusyFrames(8), kFew) << "the board with the clock running";

    ASSERT_TRUE(harness->Tap(board + "layout_buttons/btn_pause"));
    harness->RunSeconds(1.5);
    EXPECT_LT(BusyFrames(20), kFew) << "the pause menu, past the idle hint's first deadline";
}

}  // namespace
