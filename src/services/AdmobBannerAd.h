// The banner: the service never creates one, but the wrapper is whole: an adaptive banner at the bottom that
// reloads 30 s after a failed load.
#pragma once
#include "services/AdmobBase.h"

namespace cardeloom {

class AdmobBannerAd : public AdmobBase {
public:
    static constexpr float kRetry = 30;  // seconds

    using AdmobBase::AdmobBase;
    std::unique_ptr<AdObject> bannerView;

    void Begin() override {}
    void RequestAd() override;
    bool IsReady() const override { return bannerView != nullptr; }
    void DestoryAd() override;
    bool ShowAd(std::function<void(bool)>) override { return false; }
    // The banner's height in units of the 1080 x 1920 reference canvas, scaled by the limiting side.
    float GetHeightInPixels() const override;
    static float ReferenceHeight(float pixels, float screen_width, float screen_height);
};

}  // namespace cardeloom
