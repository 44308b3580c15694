// The null platform: no window, no sound device, a clock that advances by the application's fixed step.
#pragma once
#include "engine/app/Platform.h"

namespace engine {

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(DisplayInfo display = {}) : display_(display) {}

    void PumpEvents(Application&) override {}
    void WaitForEvents(double) override {}
    double Now() override;
    void SleepUntil(double) override {}
    void Present(World&) override { ++presented_; }
    DisplayInfo Display() const override { return display_; }
    bool FixedStep() const override { return true; }
    std::string Name() const override { return "headless"; }

    void SetDisplay(DisplayInfo d) { display_ = d; }
    long presented() const { return presented_; }

private:
    DisplayInfo display_;
    long presented_ = 0;
};

}  // namespace engine
