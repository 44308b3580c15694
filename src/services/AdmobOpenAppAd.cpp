// The advertisement object is kept aside while it loads and becomes app_open_ad once loaded.
#include "services/AdmobOpenAppAd.h"

#include "engine/core/Log.h"
#include "framework/PlatformStringHelper.h"

namespace cardeloom {

void AdmobOpenAppAd::RequestAd() {
    DestoryAd();
    auto weak = Weak<AdmobOpenAppAd>();
    AdListener l;
    auto retry = [](AdmobOpenAppAd& a) { a.Later<AdmobOpenAppAd>(kRetry, [](AdmobOpenAppAd& x) { x.RequestAd(); }); };
    l.failed_to_load = RelayReason<AdmobOpenAppAd>(weak, [retry](AdmobOpenAppAd& a, const std::string& reason) {
        engine::Log::Info("Failed to load the ad. (reason: {})", reason);
        a.loading_.reset();
        retry(a);
    });
    l.loaded = Relay<AdmobOpenAppAd>(weak, [](AdmobOpenAppAd& a) {
        if (a.loading_) a.app_open_ad = std::move(a.loading_);
    });
    l.closed = Relay<AdmobOpenAppAd>(weak, [retry](AdmobOpenAppAd& a) {
        engine::Log::Info("Closed app open ad");
        a.Forget();
        a.isShowingAd = false;
        retry(a);
    });
    l.failed_to_present = RelayReason<AdmobOpenAppAd>(weak, [retry](AdmobOpenAppAd& a, const std::string& reason) {
        engine::Log::Info("Failed to present the ad (reason: {})", reason);
        a.Forget();
        a.isShowingAd = false;
        retry(a);
    });
    l.presented = Relay<AdmobOpenAppAd>(weak, [](AdmobOpenAppAd& a) {
        engine::Log::Info("Displayed app open ad");
        a.isShowingAd = true;
    });
    l.impression = Relay<AdmobOpenAppAd>(weak, [](AdmobOpenAppAd&) { engine::Log::Info("Recorded ad impression"); });
    l.paid = [](const std::string& currency, int64_t micros) {
        LoomHelper::QueueOnMainThread([currency, micros] {
            engine::Log::Info("Received paid event. (currency: {}, value: {}", currency, micros);
        });
    };
    loading_ =
        provider_->Create(AdFormat::AppOpen, Corvinel::Platform::PlatformStringHelper::GetString("AppOpenAd"), l);
    if (loading_) loading_->Load();
}

void AdmobOpenAppAd::Forget() {
    // The shown object is left to close on its own; only the wrapper lets go of it.
    app_open_ad.reset();
}

void AdmobOpenAppAd::DestoryAd() {
    if (app_open_ad) app_open_ad->Destroy();
    app_open_ad.reset();
    if (loading_) loading_->Destroy();
    loading_.reset();
}

bool AdmobOpenAppAd::ShowAd(std::function<void(bool)>) {
    if (!app_open_ad || isShowingAd) return false;
    // Counted as showing from the call, so a second call before the SDK reports it changes nothing.
    isShowingAd = true;
    app_open_ad->Show();
    return true;
}

}  // namespace cardeloom
