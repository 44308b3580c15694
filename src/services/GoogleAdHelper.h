// The advertising service as the game calls it: interstitials between games, rewarded videos for rewards and
// the app-open advertisement, each through its wrapper over the installed AdProvider.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "framework/SingletonBehaviour.h"
#include "services/AdProvider.h"
#include "services/AdmobBannerAd.h"
#include "services/AdmobInterstitialAd.h"
#include "services/AdmobOpenAppAd.h"
#include "services/AdmobRewardedAd.h"

namespace cardeloom {

class GoogleAdHelper : public Corvinel::SingletonBehaviour<GoogleAdHelper> {
public:
    static constexpr float kInterstitialGap = 15;   // seconds after the caller continues before the next interstitial
    static constexpr float kAppOpenAfterStart = 1;  // seconds after the SDK is ready

    // The SDK in use; none means no advertisement is ever loaded and every show is refused.
    static void SetProvider(std::shared_ptr<AdProvider> provider);
    static std::shared_ptr<AdProvider> Provider();
    // Follows the sound switch (the settings screen and start-up call it); a provider set later is told at once.
    static void SetApplicationMuted(bool muted);
    static bool ApplicationMuted();

    bool interstitial_showing = false;
    std::shared_ptr<AdmobInterstitialAd> admobInterstitialAd;
    std::shared_ptr<AdmobRewardedAd> admobRewardedAd;
    std::shared_ptr<AdmobBannerAd> admobBannerAd;  // never created: banner operations do nothing
    std::shared_ptr<AdmobOpenAppAd> admobOpenAppAd;

    void Initialize();
    // False while interstitial_showing is set; otherwise ShowInterstitialAdForce.
    bool ShowInterstitialAd(std::function<void()> callback);
    bool ShowInterstitialAdForce(std::function<void()> callback);
    bool IsInterstitialReady() const;
    // True when a video started: the callback then gets, once and on the main thread, whether it was earned.
    bool ShowRewardVideo(std::function<void(bool)> callback);
    bool IsVideoAdReady() const;
    void ShowAppOpenAd();
    void ShowBanner();
    void DestroyBanner();
    float GetHeightInPixels() const;

    std::string TypeName() const override { return "GoogleAdHelper"; }

private:
    void OnInitialized();
    bool initialized_ = false;
};

}  // namespace cardeloom
