// The app-open advertisement: requested at once, and again 30 s after it is dismissed or fails.
#pragma once
#include "services/AdmobBase.h"

namespace cardeloom {

class AdmobOpenAppAd : public AdmobBase {
public:
    static constexpr float kRetry = 30;  // seconds

    using AdmobBase::AdmobBase;
    std::unique_ptr<AdObject> app_open_ad;  // the loaded advertisement
    bool isShowingAd = false;

    void Begin() override { RequestAd(); }
    void RequestAd() override;
    bool IsReady() const override { return app_open_ad != nullptr; }
    void DestoryAd() override;
    // Shows only when one is loaded and none is showing; the callback is not used.
    bool ShowAd(std::function<void(bool)> callback) override;

private:
    void Forget();
    std::unique_ptr<AdObject> loading_;  // asked for, not loaded yet
};

}  // namespace cardeloom
