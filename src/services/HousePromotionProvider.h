// The desktop's advertising provider: house promotions of the game's own features and themes, drawn from the
// game's art. A rewarded one counts down and grants the reward when it ends; an interstitial can be closed
// after a short wait; the app-open one is a short splash. Its events come from a thread of its own.
#pragma once
#include <atomic>
#include <memory>

#include "services/AdEventThread.h"
#include "services/AdProvider.h"

namespace cardeloom {

class HousePromotionProvider : public AdProvider, public std::enable_shared_from_this<HousePromotionProvider> {
public:
    static constexpr float kRewardSeconds = 5;        // the rewarded countdown
    static constexpr float kCloseAfterSeconds = 3;    // when an interstitial's close button appears
    static constexpr float kInterstitialSeconds = 8;  // an interstitial nobody closes goes by itself then
    static constexpr float kSplashSeconds = 2.5f;     // how long the app-open splash stays

    void Initialize(std::function<void()> on_complete) override;
    void SetApplicationMuted(bool muted) override { muted_ = muted; }
    bool muted() const { return muted_; }
    std::unique_ptr<AdObject> Create(AdFormat format, const std::string& unit, AdListener listener) override;

    // Hands an event to the provider's thread.
    void Post(std::function<void()> event) { thread_.Post(std::move(event)); }
    // Which promotion the next show uses; they take turns.
    int NextPromotion() { return next_++; }

private:
    AdEventThread thread_;
    std::atomic<bool> muted_{false};
    int next_ = 0;
};

}  // namespace cardeloom
