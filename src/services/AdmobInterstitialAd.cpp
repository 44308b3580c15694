// The close notifier is called at most once per show: by the timer 1 s after the show, or by an earlier close.
#include "services/AdmobInterstitialAd.h"

#include "engine/core/Log.h"
#include "framework/PlatformStringHelper.h"

namespace cardeloom {

void AdmobInterstitialAd::Begin() {
    Later<AdmobInterstitialAd>(kFirstRequest, [](AdmobInterstitialAd& a) { a.RequestAd(); });
}

// Everything, including the removal of the old advertisement, waits for load_delay, so the current
// one can still be shown until then.
void AdmobInterstitialAd::RequestAd() {
    Later<AdmobInterstitialAd>(load_delay, [](AdmobInterstitialAd& a) {
        a.DestoryAd();
        auto weak = a.Weak<AdmobInterstitialAd>();
        AdListener l;
        l.closed = Relay<AdmobInterstitialAd>(weak, [](AdmobInterstitialAd& w) { w.CallClose(); });
        // Shared by impressions and failed loads. RequestAd adds its own delay, so with the
        // defaults the next load starts 5 + 10 = 15 s after either event.
        auto again = [](AdmobInterstitialAd& w) {
            w.Later<AdmobInterstitialAd>(kRetry, [](AdmobInterstitialAd& x) { x.RequestAd(); });
        };
        l.impression = Relay<AdmobInterstitialAd>(weak, again);
        l.failed_to_load =
            RelayReason<AdmobInterstitialAd>(weak, [again](AdmobInterstitialAd& w, const std::string& reason) {
                engine::Log::Info("Interstitial failed to load: {}", reason);
                again(w);
            });
        a.interstitial = a.provider_->Create(AdFormat::Interstitial,
                                             Corvinel::Platform::PlatformStringHelper::GetString("interstitial"), l);
        if (a.interstitial) a.interstitial->Load();
    });
}

bool AdmobInterstitialAd::IsReady() const { return interstitial && interstitial->IsLoaded(); }

void AdmobInterstitialAd::DestoryAd() {
    if (interstitial) interstitial->Destroy();
    interstitial.reset();
}

bool AdmobInterstitialAd::ShowAd(std::function<void(bool)> callback) {
    if (!IsReady()) return false;
    interstitial_close = nullptr;
    interstitial_close = std::move(callback);
    interstitial->Show();
    // This timer and the closed event both end in CallClose, and whichever runs first takes the
    // callback.
    Later<AdmobInterstitialAd>(kCallerContinues, [](AdmobInterstitialAd& a) { a.CallClose(); });
    return true;
}

void AdmobInterstitialAd::CallClose() {
    // The callback is moved out and the field cleared before the call, so a second CallClose finds
    // nothing, and a callback that starts another show can store its own without losing it. The
    // explicit nullptr matters because a moved-from std::function has an unspecified value.
    auto close = std::move(interstitial_close);
    interstitial_close = nullptr;
    if (close) close(true);
}

}  // namespace cardeloom
