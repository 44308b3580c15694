// An action run once a deadline on the game clock has passed; the deadline also passes while the game is in the
// background, because the game clock follows real time.
#pragma once
#include <functional>
#include <string>

#include "engine/time/DateTime.h"
#include "framework/DelayBehaviour.h"

namespace Corvinel::Helpers {

class MyDelayHelper : public DelayBehaviour {
public:
    engine::DateTime system_time{engine::DateTime::MaxTicks};  // the deadline; the maximum until started
    std::function<void()> action;

    // Runs the action duration seconds from now under the name delay_style; a pending action of the same name
    // is replaced.
    static void DelayRunning(const std::string& delay_style, float duration, std::function<void()> action);

    void Update() override;
    std::string TypeName() const override { return "MyDelayHelper"; }
};

}  // namespace Corvinel::Helpers
