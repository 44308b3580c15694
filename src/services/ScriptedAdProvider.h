// A deterministic advertising provider for tests: loads succeed or fail as scripted, shows wait for the test
// to grant the reward and close, and every event is handed over on a thread of its own before the call returns.
#pragma once
#include <array>
#include <deque>
#include <string>

#include "services/AdEventThread.h"
#include "services/AdProvider.h"

namespace cardeloom {

class ScriptedAdProvider : public AdProvider, public std::enable_shared_from_this<ScriptedAdProvider> {
public:
    struct Counts {
        int created = 0, loads = 0, shows = 0;
    };

    // Outcomes of the next loads of a format (true: loaded); with none left, loads succeed.
    std::array<std::deque<bool>, 4> load_results;
    bool muted = false;
    std::thread::id last_event_thread;  // where the last event was delivered from

    void Initialize(std::function<void()> on_complete) override;
    void SetApplicationMuted(bool m) override { muted = m; }
    std::unique_ptr<AdObject> Create(AdFormat format, const std::string& unit, AdListener listener) override;

    const Counts& Count(AdFormat format) const { return counts_[Index(format)]; }
    const std::string& Unit(AdFormat format) const { return units_[Index(format)]; }
    // The advertisement of the format that is on screen, if any: the test ends it.
    bool Showing(AdFormat format) const;
    void EarnReward();
    void Close(AdFormat format);

    static size_t Index(AdFormat f) { return static_cast<size_t>(f); }

private:
    friend class ScriptedAd;
    void Event(const std::function<void()>& event);
    AdEventThread thread_;
    std::array<Counts, 4> counts_{};
    std::array<std::string, 4> units_;
    std::array<std::shared_ptr<AdListener>, 4> showing_;  // the listener of the ad on screen
};

}  // namespace cardeloom
