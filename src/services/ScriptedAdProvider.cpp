// Each scripted advertisement shares its listener with the provider while it is on screen, so the test can
// end the show even after the wrapper has let go of the object.
#include "services/ScriptedAdProvider.h"

namespace cardeloom {

// Plays the part of an advertising service whose results a test sets in advance. Create hands out
// an object that shares ownership of the provider; its Load takes the next scripted result and its
// Show puts the listener into the provider's slot for that format. EarnReward and Close then act
// on that slot, not on the object. Every callback goes through Event, which delivers it by way of
// the provider's thread member and notes the thread it ran on.
class ScriptedAd : public AdObject {
public:
    ScriptedAd(std::shared_ptr<ScriptedAdProvider> owner, AdFormat format, AdListener listener)
        : owner_(std::move(owner)), format_(format), listener_(std::make_shared<AdListener>(std::move(listener))) {}

    void Load() override {
        auto& counts = owner_->counts_[ScriptedAdProvider::Index(format_)];
        ++counts.loads;
        auto& results = owner_->load_results[ScriptedAdProvider::Index(format_)];
        // An empty script means success: with {false} the first load fails and the second
        // succeeds.
        bool ok = results.empty() || results.front();
        if (!results.empty()) results.pop_front();
        loaded_ = ok;
        // The events capture this shared copy and not the object, which may be destroyed before
        // they are delivered.
        auto l = listener_;
        if (ok)
            owner_->Event([l] {
                if (l->loaded) l->loaded();
            });
        else
            owner_->Event([l] {
                if (l->failed_to_load) l->failed_to_load("scripted failure");
            });
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        if (!loaded_) return;
        loaded_ = false;  // an advertisement shows once
        ++owner_->counts_[ScriptedAdProvider::Index(format_)].shows;
        // One slot per format, so a later show of the same format takes the place of the earlier
        // one.
        owner_->showing_[ScriptedAdProvider::Index(format_)] = listener_;
        auto l = listener_;
        owner_->Event([l] {
            if (l->presented) l->presented();
            if (l->impression) l->impression();
        });
    }
    // The slot is left alone, so a show in progress can still be rewarded and closed.
    void Destroy() override { loaded_ = false; }
    float HeightInPixels() const override { return format_ == AdFormat::Banner ? 150 : 0; }

private:
    std::shared_ptr<ScriptedAdProvider> owner_;
    AdFormat format_;
    std::shared_ptr<AdListener> listener_;
    bool loaded_ = false;
};

void ScriptedAdProvider::Event(const std::function<void()>& event) {
    thread_.Deliver([this, event] {
        // Recorded inside the delivery and before the handler, so it names the thread the handler
        // runs on.
        last_event_thread = std::this_thread::get_id();
        event();
    });
}

void ScriptedAdProvider::Initialize(std::function<void()> on_complete) {
    Event([on_complete] {
        if (on_complete) on_complete();
    });
}

std::unique_ptr<AdObject> ScriptedAdProvider::Create(AdFormat format, const std::string& unit, AdListener listener) {
    ++counts_[Index(format)].created;
    units_[Index(format)] = unit;
    // shared_from_this needs the provider to be owned by a shared_ptr already; otherwise it
    // throws.
    return std::make_unique<ScriptedAd>(shared_from_this(), format, std::move(listener));
}

bool ScriptedAdProvider::Showing(AdFormat format) const { return showing_[Index(format)] != nullptr; }

void ScriptedAdProvider::EarnReward() {
    // Does nothing unless a rewarded advertisement is showing. The slot stays filled, so Close can
    // still follow.
    if (auto l = showing_[Index(AdFormat::Rewarded)])
        Event([l] {
            if (l->earned_reward) l->earned_reward();
        });
}

void ScriptedAdProvider::Close(AdFormat format) {
    // The slot is emptied before the event goes out, so Showing is already false for the closed
    // handler, and a second Close sends nothing.
    auto l = std::move(showing_[Index(format)]);
    showing_[Index(format)] = nullptr;
    if (l)
        Event([l] {
            if (l->closed) l->closed();
        });
}

}  // namespace cardeloom
