// Interstitials between games: first request 15 s after creation, each load 10 s after its request, a new
// request 5 s after an impression or a failed load. The caller continues 1 s after the show starts.
#pragma once
#include "services/AdmobBase.h"

namespace cardeloom {

class AdmobInterstitialAd : public AdmobBase {
public:
    static constexpr float kFirstRequest = 15, kLoadDelay = 10, kRetry = 5, kCallerContinues = 1;  // seconds

    using AdmobBase::AdmobBase;
    std::unique_ptr<AdObject> interstitial;
    std::function<void(bool)> interstitial_close;
    float load_delay = kLoadDelay;  // seconds from a request to its load

    void Begin() override;
    void RequestAd() override;
    bool IsReady() const override;
    void DestoryAd() override;
    bool ShowAd(std::function<void(bool)> callback) override;

private:
    void CallClose();
};

}  // namespace cardeloom
