// The play clock and its time penalty.
#include "table/TimingSystem.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Pacing.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "table/ScoreSystem.h"
#include "table/SolitaireBoard.h"
#include "table/TableRecord.h"

namespace cardeloom {

namespace {
constexpr const char* kBlock = "default_layouts/mode_layouts/timing_system";
}

// Minutes are not folded into hours: 3725 seconds gives "62:05".
std::string TimingSystem::FormatClock(int seconds) { return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60); }

// Shows the given duration at once but leaves the clock stopped; ResumeTiming sets it going. A
// missing label is tolerated, since each use of it checks first.
void TimingSystem::StartTiming(SolitaireBoard* board, float duration) {
    solitaire_board = board;
    last_second = 0;
    timing_duration = duration;
    timing_running = false;
    engine::Node* label = node()->Find(std::string(kBlock) + "/timing_label");
    timing_label = label ? label->GetComponent<engine::Label>() : nullptr;
    Show();
    UpdateState(TableRecord::Get().time_mode_setting);
}

void TimingSystem::ResumeTiming() {
    timing_running = true;
    if (solitaire_board) solitaire_board->PlayerStart();
}

// Rounds up, so 0.1 seconds already counts as second 1. The cast saturates, which keeps a huge
// duration within the range of int.
int TimingSystem::PlaySecond() const { return engine::SaturatingCast<int>(std::ceil(double(timing_duration))); }

// Hides or shows the clock's block only; a running clock goes on counting while hidden.
void TimingSystem::UpdateState(bool visable) {
    if (auto* block = node()->Find(kBlock)) block->SetActive(visable);
}

// last_second must go back to 0 with the duration. Left at 45, the first tick of the new game
// would compare 4 with 0 and take a penalty.
void TimingSystem::Replay() {
    last_second = 0;
    timing_duration = 0;
    timing_running = false;
    if (timing_label) timing_label->SetText("00:00");
}

// The penalty falls on entering a new block of ten: going from second 10 to 11 compares 9 / 10 = 0
// with 10 / 10 = 1 and takes points, while 11 to 12 compares 1 with 1 and does not.
void TimingSystem::Tick(float seconds) {
    if (!timing_running) return;
    timing_duration += seconds;
    int s = PlaySecond();
    Show();
    // Integer division truncates toward zero, so the first ten seconds cost nothing.
    if ((last_second - 1) / 10 != (s - 1) / 10 && solitaire_board && solitaire_board->score_system)
        solitaire_board->score_system->ReverseScore(2);
    last_second = s;
}

void TimingSystem::Update() {
    Tick(float(engine::Time::deltaTime()));
    if (!timing_running) return;
    // An idle table sleeps; the clock wakes it for the next whole second it shows. The label changed in this
    // frame is drawn at its end, so the tick needs no second frame.
    double next = std::ceil(double(timing_duration));
    engine::Pacing::RequestWakeIn(next > timing_duration ? next - timing_duration : 1.0);
}

void TimingSystem::Show() {
    if (timing_label) timing_label->SetText(FormatClock(PlaySecond()));
}

}  // namespace cardeloom
