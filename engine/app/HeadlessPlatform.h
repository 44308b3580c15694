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
    bool DrawsDamage() const override { return draws_damage_; }
    void PresentDamage(World&, const DrawList&, const Damage& damage) override;
    DisplayInfo Display() const override { return display_; }
    bool UsesFixedStep() const override { return true; }
    std::string Name() const override { return "headless"; }

    void SetDisplay(DisplayInfo d) { display_ = d; }
    long presentedFrames() const { return presented_; }
    // Off by default: most runs draw nothing, and building draw lists for them costs time. On, frames are
    // compared like on a window and only frames that changed are presented.
    void SetDrawsDamage(bool on) { draws_damage_ = on; }
    double drawnPixels() const { return drawn_pixels_; }  // what the presented damage covered, summed

private:
    DisplayInfo display_;
    long presented_ = 0;
    bool draws_damage_ = false;
    double drawn_pixels_ = 0;
};

}  // namespace engine
