// The advertising service as the game calls it. The platform's advertising SDK sits behind AdProvider;
// this build ships none, so nothing is ever loaded and every caller takes its no-advertisement path.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "framework/SingletonBehaviour.h"

namespace cardeloom {

// What an advertising SDK offers the service. Callbacks arrive on the main thread.
class AdProvider {
public:
    virtual ~AdProvider() = default;
    virtual void Initialize() {}
    virtual bool IsInterstitialReady() = 0;
    // Shows a loaded interstitial; on_closed runs when the player has closed it.
    virtual void ShowInterstitial(std::function<void()> on_closed) = 0;
    virtual bool IsVideoAdReady() = 0;
    // Shows a loaded rewarded video; on_closed gets whether it was watched to the end.
    virtual void ShowRewardVideo(std::function<void(bool)> on_closed) = 0;
    virtual bool IsAppOpenReady() { return false; }
    virtual void ShowAppOpen() {}
    // The SDK plays its advertisements silent while the game's sound is muted.
    virtual void SetApplicationMuted(bool) {}
};

class GoogleAdHelper : public Corvinel::SingletonBehaviour<GoogleAdHelper> {
public:
    static constexpr double kInterstitialGap = 15;  // seconds after an interstitial closes before the next

    // The SDK in use; none (the default) means no advertisement is ever loaded.
    static void SetProvider(std::shared_ptr<AdProvider> provider);
    static std::shared_ptr<AdProvider> Provider();
    // Follows the sound switch; a provider set later is told at once.
    static void SetApplicationMuted(bool muted);
    static bool ApplicationMuted();

    bool interstitial_showing = false;

    void Initialize();
    bool IsInitialized() const { return initialized_; }
    // False while an interstitial shows or within kInterstitialGap of the last; else ShowInterstitialAdForce.
    bool ShowInterstitialAd(std::function<void()> callback);
    bool ShowInterstitialAdForce(std::function<void()> callback);
    bool IsInterstitialReady() const;
    bool ShowRewardVideo(std::function<void(bool)> callback);
    bool IsVideoAdReady() const;
    void ShowAppOpenAd();
    void ShowBanner() {}
    void DestroyBanner() {}
    // The banner's height; no banner is ever created, so 0.
    float GetHeightInPixels() const { return 0; }

    std::string TypeName() const override { return "GoogleAdHelper"; }

private:
    bool initialized_ = false;
    uint64_t gap_routine_ = 0;
};

}  // namespace cardeloom
