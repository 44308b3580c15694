// The advertising service over whatever SDK is installed; without one every show is refused at once.
#include "services/GoogleAdHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace cardeloom {

namespace {
std::shared_ptr<AdProvider>& ProviderSlot() {
    static std::shared_ptr<AdProvider> provider;
    return provider;
}

engine::Routine GapRunning(engine::Handle<GoogleAdHelper> self) {
    co_await engine::WaitRealtime(GoogleAdHelper::kInterstitialGap);
    if (self) self->interstitial_showing = false;
}
}  // namespace

namespace {
bool g_application_muted = false;
}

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
    initialized_ = true;
    if (auto p = Provider()) p->Initialize();
    else engine::Log::Info("advertising: no advertising SDK in this build");
}

bool GoogleAdHelper::ShowInterstitialAd(std::function<void()> callback) {
    if (interstitial_showing) return false;
    return ShowInterstitialAdForce(std::move(callback));
}

bool GoogleAdHelper::ShowInterstitialAdForce(std::function<void()> callback) {
    auto p = Provider();
    if (!p || !p->IsInterstitialReady()) return false;
    interstitial_showing = true;
    engine::Handle<GoogleAdHelper> self(this);
    p->ShowInterstitial([self, callback = std::move(callback)] {
        // The next interstitial waits out the gap after this one closes.
        if (self) {
            self->StopRoutine(self->gap_routine_);
            self->gap_routine_ = self->StartRoutine(GapRunning(self));
        }
        if (callback) callback();
    });
    return true;
}

bool GoogleAdHelper::IsInterstitialReady() const {
    auto p = Provider();
    return p && p->IsInterstitialReady();
}

bool GoogleAdHelper::ShowRewardVideo(std::function<void(bool)> callback) {
    auto p = Provider();
    if (!p || !p->IsVideoAdReady()) return false;
    p->ShowRewardVideo([callback = std::move(callback)](bool completed) {
        if (callback) callback(completed);
    });
    return true;
}

bool GoogleAdHelper::IsVideoAdReady() const {
    auto p = Provider();
    return p && p->IsVideoAdReady();
}

void GoogleAdHelper::ShowAppOpenAd() {
    auto p = Provider();
    if (p && p->IsAppOpenReady()) p->ShowAppOpen();
}

}  // namespace cardeloom
