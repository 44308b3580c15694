// Start-up of the SDK and the wrappers, the interstitial pacing, and the mute flag.
#include "services/GoogleAdHelper.h"

#include "data/StatisticsHelper.h"
#include "engine/core/Log.h"
#include "framework/AudioHelper.h"
#include "services/LoomHelper.h"

namespace cardeloom {

namespace {
// Brings an advertising provider up and puts a wrapper for each created kind of advertisement in
// front of it. Initialize starts the provider, whose completion is moved to the main thread, where
// OnInitialized creates the wrappers. Until then the show methods find null pointers and refuse or
// do nothing. The provider and the mute flag live outside the component, so both can be set before
// it exists.
std::shared_ptr<AdProvider>& ProviderSlot() {
    static std::shared_ptr<AdProvider> provider;
    return provider;
}

// A missing sound helper counts as not muted.
bool SoundMuted() {
    auto* sound = Corvinel::Helpers::AudioHelper::GetSound();
    return sound && sound->IsMuteVolume();
}

bool g_application_muted = false;
}  // namespace

void GoogleAdHelper::SetProvider(std::shared_ptr<AdProvider> provider) {
    ProviderSlot() = std::move(provider);
    if (auto p = ProviderSlot()) p->SetApplicationMuted(g_application_muted);
}
std::shared_ptr<AdProvider> GoogleAdHelper::Provider() { return ProviderSlot(); }

void GoogleAdHelper::SetApplicationMuted(bool muted) {
    g_application_muted = muted;
    if (auto p = Provider()) p->SetApplicationMuted(muted);
}

bool GoogleAdHelper::ApplicationMuted() { return g_application_muted; }

void GoogleAdHelper::Initialize() {
    if (initialized_) return;
    // Set before the provider is looked up, so a start without a provider is not repeated by a
    // later call; SetProvider has to come first.
    initialized_ = true;
    // The queue's first use must be on the main thread; the SDK's callbacks then find it.
    LoomHelper::Current();
    LoomHelper::QueueOnMainThread([] {});
    auto provider = Provider();
    if (!provider) {
        engine::Log::Info("advertising: no advertising SDK in this build");
        return;
    }
    engine::Handle<GoogleAdHelper> self(this);
    provider->Initialize([self] {
        // The completion may come on another thread, so the handle is tested only inside the
        // queued job, in case the component is gone by then.
        LoomHelper::QueueOnMainThread([self] {
            if (self) self->OnInitialized();
        });
    });
    // Sent without waiting for the completion, so the sound setting does not depend on the SDK
    // finishing its start.
    SetApplicationMuted(SoundMuted());
}

void GoogleAdHelper::OnInitialized() {
    auto provider = Provider();
    if (!provider) return;
    admobOpenAppAd = std::make_shared<AdmobOpenAppAd>(provider);
    admobInterstitialAd = std::make_shared<AdmobInterstitialAd>(provider);
    admobRewardedAd = std::make_shared<AdmobRewardedAd>(provider);
    // The casts give the three wrappers the one common type that the braced list needs.
    for (AdmobBase* ad :
         {static_cast<AdmobBase*>(admobOpenAppAd.get()), static_cast<AdmobBase*>(admobInterstitialAd.get()),
          static_cast<AdmobBase*>(admobRewardedAd.get())})
        ad->Begin();
    engine::Handle<GoogleAdHelper> self(this);
    LoomHelper::QueueOnMainThread(
        [self] {
            // The player test is made when the delay is over, not when the job is queued.
            if (self && StatisticsHelper::IsRealityPlayer()) self->ShowAppOpenAd();
        },
        kAppOpenAfterStart);
}

bool GoogleAdHelper::ShowInterstitialAd(std::function<void()> callback) {
    // The flag covers the show itself and the gap after it; only the Force variant gets past it.
    if (interstitial_showing) return false;
    return ShowInterstitialAdForce(std::move(callback));
}

bool GoogleAdHelper::ShowInterstitialAdForce(std::function<void()> callback) {
    if (!admobInterstitialAd) return false;
    engine::Handle<GoogleAdHelper> self(this);
    bool started = admobInterstitialAd->ShowAd([self, callback = std::move(callback)](bool) {
        // The caller continues first, then the gap starts: if the show ends at second 60, the flag
        // drops at second 75.
        if (callback) callback();
        LoomHelper::QueueOnMainThread(
            [self] {
                if (self) self->interstitial_showing = false;
            },
            kInterstitialGap);
    });
    // A refused show leaves the flag alone, so the next request is not held back by a gap.
    if (started) interstitial_showing = true;
    return started;
}

bool GoogleAdHelper::IsInterstitialReady() const { return admobInterstitialAd && admobInterstitialAd->IsReady(); }

bool GoogleAdHelper::ShowRewardVideo(std::function<void(bool)> callback) {
    // Without a wrapper this is false and the callback is dropped uncalled.
    return admobRewardedAd && admobRewardedAd->ShowAd(std::move(callback));
}

bool GoogleAdHelper::IsVideoAdReady() const { return admobRewardedAd && admobRewardedAd->IsReady(); }

void GoogleAdHelper::ShowAppOpenAd() {
    if (admobOpenAppAd) admobOpenAppAd->ShowAd({});
}

void GoogleAdHelper::ShowBanner() {
    if (admobBannerAd) admobBannerAd->RequestAd();
}

void GoogleAdHelper::DestroyBanner() {
    if (admobBannerAd) admobBannerAd->DestoryAd();
}

float GoogleAdHelper::GetHeightInPixels() const { return admobBannerAd ? admobBannerAd->GetHeightInPixels() : 0; }

}  // namespace cardeloom
