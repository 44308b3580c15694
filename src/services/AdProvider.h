// What an advertising SDK offers the game: one object per advertisement that loads, shows and reports back.
// A phone build puts the platform's SDK behind this; the desktop shows house promotions; tests script one.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace cardeloom {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

// The SDK's events for one advertisement. Any of them may be called on any thread.
struct AdListener {
    std::function<void()> loaded;
    std::function<void(const std::string& reason)> failed_to_load;
    std::function<void()> presented;
    std::function<void(const std::string& reason)> failed_to_present;
    std::function<void()> impression;
    std::function<void()> closed;
    std::function<void()> earned_reward;
    std::function<void(const std::string& currency, int64_t micros)> paid;
};

// One SDK advertisement. Called on the main thread only.
class AdObject {
public:
    virtual ~AdObject() = default;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    virtual float HeightInPixels() const { return 0; }  // banners only
};

class AdProvider {
public:
    virtual ~AdProvider() = default;
    // Starts the SDK; on_complete may be called on any thread.
    virtual void Initialize(std::function<void()> on_complete) = 0;
    virtual void SetApplicationMuted(bool muted) = 0;
    // A new advertisement of the format for the unit identifier; it loads when asked.
    virtual std::unique_ptr<AdObject> Create(AdFormat format, const std::string& unit, AdListener listener) = 0;
};

}  // namespace cardeloom
