// One house promotion per advertisement object: it loads when the promotion art is there and shows the view.
#include "services/HousePromotionProvider.h"

#include "engine/assets/Assets.h"
#include "framework/LoaderHelper.h"
#include "services/HousePromotionView.h"

namespace cardeloom {

namespace {
// Plays the part of an advertising SDK with promotions the game draws itself. Load only tests
// whether the format and the art allow a show; Show uses up that load and opens the view. Outcomes
// of both methods and of the view go through the provider's Post, so the listener is not called
// from inside Load or Show. The listener is shared with the posted events, which therefore stay
// valid after this object is destroyed.
class HousePromotion : public AdObject {
public:
    HousePromotion(std::shared_ptr<HousePromotionProvider> owner, AdFormat format, AdListener listener)
        : owner_(std::move(owner)), format_(format), listener_(std::make_shared<AdListener>(std::move(listener))) {}

    void Load() override {
        auto l = listener_;
        if (format_ == AdFormat::Banner) {
            owner_->Post([l] {
                if (l->failed_to_load) l->failed_to_load("the desktop shows no banners");
            });
            return;
        }
        // The promotions are drawn from the packaged art; until it is loaded there is nothing to show.
        if (!HousePromotionView::ArtLoaded()) {
            owner_->Post([l] {
                if (l->failed_to_load) l->failed_to_load("the promotion art is not loaded yet");
            });
            return;
        }
        // Set before the event is posted, so a handler of loaded that asks IsLoaded can go on to
        // Show.
        loaded_ = true;
        owner_->Post([l] {
            if (l->loaded) l->loaded();
        });
    }
    bool IsLoaded() const override { return loaded_; }

    void Show() override {
        if (!loaded_) return;
        loaded_ = false;  // a promotion shows once, then the service loads the next
        auto l = listener_;
        // The view's callbacks hold the provider weakly, so an open promotion does not keep it
        // alive; once it is gone, their events are dropped.
        std::weak_ptr<HousePromotionProvider> owner = owner_;
        auto post = [owner](std::function<void()> e) {
            if (auto o = owner.lock()) o->Post(std::move(e));
        };
        HousePromotionView::Callbacks events;
        events.rewarded = [post, l] {
            post([l] {
                if (l->earned_reward) l->earned_reward();
            });
        };
        events.closed = [post, l] {
            post([l] {
                if (l->closed) l->closed();
            });
        };
        // The turn is taken even if no view opens, and loaded_ is already false, so a failed show
        // needs a new Load.
        if (!HousePromotionView::Open(format_, owner_->NextPromotion(), std::move(events))) {
            post([l] {
                if (l->failed_to_present) l->failed_to_present("no window to show the promotion in");
            });
            return;
        }
        // Both events share one posted job, which fixes their order.
        post([l] {
            if (l->presented) l->presented();
            if (l->impression) l->impression();
        });
    }
    // This only blocks a later Show; a view that is already open runs on.
    void Destroy() override { loaded_ = false; }

private:
    std::shared_ptr<HousePromotionProvider> owner_;
    AdFormat format_;
    std::shared_ptr<AdListener> listener_;
    bool loaded_ = false;
};
}  // namespace

void HousePromotionProvider::Initialize(std::function<void()> on_complete) { Post(std::move(on_complete)); }

// The unit name is ignored. shared_from_this needs the provider to be owned by a shared_ptr
// already.
std::unique_ptr<AdObject> HousePromotionProvider::Create(AdFormat format, const std::string&, AdListener listener) {
    return std::make_unique<HousePromotion>(shared_from_this(), format, std::move(listener));
}

}  // namespace cardeloom
