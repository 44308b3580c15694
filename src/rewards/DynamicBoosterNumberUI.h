// A counter that counts up to a higher balance when it is on screen, and jumps when it is not or when the
// balance falls (a decrease is never animated).
#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Label.h"
#include "rewards/BoosterBehaviour.h"

namespace cardeloom {

class DynamicBoosterNumberUI : public BoosterBehaviour {
public:
    static constexpr double kCountDuration = 0.5;  // seconds of a count-up

    engine::Handle<engine::Label> number_label;  // its own label when not set
    int booster_number = 0;                      // the number shown

    void Awake() override;
    void OnDestroy() override;
    // The count-up to the balance after delay seconds, in steps spread over duration seconds.
    engine::Routine UpdateBoosterNumber(double delay, double duration);
    // The step and the interval a count-up from shown to target uses.
    static int CountStep(int shown, int target);
    static double CountInterval(int shown, int target, double duration);
    std::string TypeName() const override { return "DynamicBoosterNumberUI"; }

private:
    void OnBoosterChanged();
    void Show(int number);
    uint64_t count_routine_ = 0;
};

}  // namespace cardeloom
