// A player who closes the video before the reward event gets false, and the game gives nothing.
#include "services/AdmobRewardedAd.h"

#include "engine/core/Log.h"
#include "framework/MyStackHelper.h"
#include "framework/PlatformStringHelper.h"

namespace cardeloom {

void AdmobRewardedAd::Begin() {
    Later<AdmobRewardedAd>(kFirstRequest, [](AdmobRewardedAd& a) { a.RequestAd(); });
}

// Replaces the current video with a new object and listener, so a retry after a failed load starts
// afresh rather than reloading the old object.
void AdmobRewardedAd::RequestAd() {
    DestoryAd();
    auto weak = Weak<AdmobRewardedAd>();
    AdListener l;
    // Earning the reward only sets the flag; the caller is answered after the close.
    l.earned_reward = Relay<AdmobRewardedAd>(weak, [](AdmobRewardedAd& a) { a.completed = true; });
    l.closed = Relay<AdmobRewardedAd>(weak, [](AdmobRewardedAd& a) { a.OnClosed(); });
    l.failed_to_load = RelayReason<AdmobRewardedAd>(weak, [](AdmobRewardedAd& a, const std::string& reason) {
        engine::Log::Info("RewardBasedVideo_OnAdFailedToLoad {}", reason);
        a.Later<AdmobRewardedAd>(kRetry, [](AdmobRewardedAd& x) { x.RequestAd(); });
    });
    l.loaded = Relay<AdmobRewardedAd>(weak, [](AdmobRewardedAd&) { engine::Log::Info("RewardBasedVideo_OnAdLoaded"); });
    rewardBasedVideo =
        provider_->Create(AdFormat::Rewarded, Corvinel::Platform::PlatformStringHelper::GetString("rewardedAd"), l);
    if (rewardBasedVideo) rewardBasedVideo->Load();
}

bool AdmobRewardedAd::IsReady() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

void AdmobRewardedAd::DestoryAd() {
    if (rewardBasedVideo) rewardBasedVideo->Destroy();
    rewardBasedVideo.reset();
}

bool AdmobRewardedAd::ShowAd(std::function<void(bool)> callback) {
    if (!rewardBasedVideo) return false;
    // Cleared before showing, so a reward from an earlier show can't count for this one.
    completed = false;
    reward_notifier = nullptr;
    if (!rewardBasedVideo->IsLoaded()) return false;
    reward_notifier = std::move(callback);
    rewardBasedVideo->Show();
    return true;
}

void AdmobRewardedAd::OnClosed() {
    // The flag is read when the delay ends, not at the close, so a reward event that reaches the
    // main thread up to 0.2 s after the close still gives true.
    Later<AdmobRewardedAd>(kAnswerDelay, [](AdmobRewardedAd& a) {
        // Taken out before the call, so the notifier can start another show and store a new
        // callback.
        auto notifier = std::move(a.reward_notifier);
        a.reward_notifier = nullptr;
        bool earned = a.completed;
        a.completed = false;
        if (notifier) notifier(earned);
    });
    Corvinel::Helpers::MyStackHelper::AppendInputBusy(kAnswerDelay, {});
    // Runs before the delayed answer, which survives because RequestAd changes neither completed
    // nor reward_notifier.
    RequestAd();
}

}  // namespace cardeloom
