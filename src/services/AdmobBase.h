// The base of the four advertisement wrappers. SDK events arrive on any thread; Relay hands each to the main
// thread (optionally later) and drops it when the wrapper is gone by then.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "services/AdProvider.h"
#include "services/LoomHelper.h"

namespace cardeloom {

class AdmobBase : public std::enable_shared_from_this<AdmobBase> {
public:
    explicit AdmobBase(std::shared_ptr<AdProvider> provider) : provider_(std::move(provider)) {}
    virtual ~AdmobBase() = default;

    virtual void RequestAd() = 0;
    virtual bool IsReady() const = 0;
    virtual void DestoryAd() = 0;
    // Returns whether a show started; only then is the callback called, once, on the main thread.
    virtual bool ShowAd(std::function<void(bool)> callback) = 0;
    virtual float GetHeightInPixels() const { return 0; }
    // The first request after creation, timed per format.
    virtual void Begin() = 0;

protected:
    // A function for an SDK event that runs f on the main thread, delay seconds of game time later.
    template <class W>
    static std::function<void()> Relay(std::weak_ptr<W> weak, std::function<void(W&)> f, float delay = 0) {
        return [weak, f, delay] {
            LoomHelper::QueueOnMainThread(
                [weak, f] {
                    if (auto w = weak.lock()) f(*w);
                },
                delay);
        };
    }
    template <class W>
    static std::function<void(const std::string&)> RelayReason(std::weak_ptr<W> weak,
                                                               std::function<void(W&, const std::string&)> f) {
        return [weak, f](const std::string& reason) {
            LoomHelper::QueueOnMainThread([weak, f, reason] {
                if (auto w = weak.lock()) f(*w, reason);
            });
        };
    }
    // Runs f on this wrapper after delay seconds of game time, if it still exists.
    template <class W>
    void Later(float delay, std::function<void(W&)> f) {
        Relay<W>(std::static_pointer_cast<W>(shared_from_this()), std::move(f), delay)();
    }
    template <class W>
    std::weak_ptr<W> Weak() {
        return std::static_pointer_cast<W>(shared_from_this());
    }

    std::shared_ptr<AdProvider> provider_;
};

}  // namespace cardeloom
