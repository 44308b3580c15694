// The count-up: step = difference / 100 + 1, one step every duration / (difference / step) seconds.
#include "rewards/DynamicBoosterNumberUI.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "framework/StringExtension.h"
#include "rewards/BoosterHelper.h"

namespace cardeloom {

// Keeps a label in step with one booster's balance: Awake registers a listener and shows the
// balance at once, and each later notification either starts a count-up routine or jumps. Show is
// the one place that writes the label, and it stores booster_number with it, so a new count goes
// on from whatever number the stopped one had reached. OnDestroy removes the listener, whose
// callback captures this.
void DynamicBoosterNumberUI::Awake() {
    if (!number_label) number_label = node()->GetComponent<engine::Label>();
    BoosterHelper::AddBoosterListener(booster, this, [this] { OnBoosterChanged(); });
    Show(BoosterHelper::GetBoosterNumber(booster));
}

void DynamicBoosterNumberUI::OnDestroy() { BoosterHelper::RemoveBoosterListener(this); }

void DynamicBoosterNumberUI::Show(int number) {
    booster_number = number;
    if (number_label) number_label->text = Corvinel::Extensions::StringExtension::ToLongString(number);
}

void DynamicBoosterNumberUI::OnBoosterChanged() {
    StopRoutine(count_routine_);
    count_routine_ = 0;
    if (node()->activeInHierarchy()) count_routine_ = StartRoutine(UpdateBoosterNumber(0, kCountDuration));
    else Show(BoosterHelper::GetBoosterNumber(booster));
}

int DynamicBoosterNumberUI::CountStep(int shown, int target) {
    // Widened before the subtraction, since the gap between two ints can exceed an int. From 0 to
    // 250 the step is 250 / 100 + 1 = 3.
    long long difference = static_cast<long long>(target) - shown;
    return static_cast<int>(std::min<long long>(difference / 100 + 1, INT32_MAX));
}

double DynamicBoosterNumberUI::CountInterval(int shown, int target, double duration) {
    // A gap of 250 with step 3 gives 83 steps, about 6 ms each for 0.5 s; the remainder of 1 takes
    // one more step, cut off at the target.
    long long steps = (static_cast<long long>(target) - shown) / CountStep(shown, target);
    return steps > 0 ? duration / static_cast<double>(steps) : 0;
}

engine::Routine DynamicBoosterNumberUI::UpdateBoosterNumber(double delay, double duration) {
    const int target = BoosterHelper::GetBoosterNumber(booster);
    if (booster_number >= target) {
        Show(target);
        co_return;
    }
    if (delay > 0) co_await engine::Wait(delay);
    const int from = booster_number;
    const int step = CountStep(from, target);
    const double interval = CountInterval(from, target, duration);
    // A frame may be longer than an interval: the steps due by now are shown together, so the count
    // takes its duration whatever the frame rate.
    const double start = engine::Time::time();
    while (booster_number < target) {
        co_await engine::Wait(interval);
        // The 1e-6 keeps a quotient just below a whole number from losing a step.
        long long due = interval > 0 ? static_cast<long long>((engine::Time::time() - start) / interval + 1e-6) : 1;
        long long shown = static_cast<long long>(from) + std::max(due, 1LL) * step;
        Show(static_cast<int>(std::min<long long>(shown, target)));
    }
}

}  // namespace cardeloom
