// The full-screen house promotion the desktop shows in place of an advertisement: a feature of the game on a
// table of its own art, with a countdown for a rewarded one, a close button that appears after a short wait
// for an interstitial, and a short splash for the app-open one.
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "services/AdProvider.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace cardeloom {

class HousePromotionView : public engine::Component {
public:
    static constexpr int kSortingOrder = 32000;  // above every screen and effect of the game
    static constexpr const char* kNodeName = "HousePromotion";

    struct Callbacks {
        std::function<void()> rewarded;  // the countdown ran out
        std::function<void()> closed;
    };

    // True once the packaged art the promotions are drawn from is loaded.
    static bool ArtLoaded();
    // Builds and shows promotion number `promotion` (any number; they take turns). False without a world.
    static bool Open(AdFormat format, int promotion, Callbacks callbacks);

    void Close();
    void OnDestroy() override;
    std::string TypeName() const override { return "HousePromotionView"; }

private:
    engine::Routine RewardRunning();
    engine::Routine CloseLaterRunning();
    engine::Routine SplashRunning();
    engine::Routine ProgressRunning(double seconds);

    AdFormat format_ = AdFormat::Rewarded;
    Callbacks callbacks_;
    engine::Label* countdown_ = nullptr;
    engine::Image* progress_ = nullptr;
    engine::Node* close_button_ = nullptr;
    bool closed_ = false;
};

}  // namespace cardeloom
