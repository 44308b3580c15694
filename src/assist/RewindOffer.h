// The rewind offer on the stuck-game dialogs: while the background search runs it says so, and once the
// search has proven an answer it tells it and, when an earlier position was winnable, offers "Rewind to
// the last winnable move". Nothing shows for a search that could not decide.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "assist/RewindSearch.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Corvinel::ScenesManager {
class BaseScene;
}

namespace cardeloom {

class RewindOffer : public engine::Component {
public:
    static constexpr const char* kPrefab = "rewind_offer.prefab";
    static constexpr double kPollSeconds = 0.1;

    // Lays the offer into the dialog (below "main_canvas/root") and follows the search. `rewind` gets the
    // number of undo presses; the dialog closes itself first. None when the prefab is missing.
    static RewindOffer* Attach(Corvinel::ScenesManager::BaseScene* dialog, std::weak_ptr<RewindSearch> search,
                               std::function<void(int)> rewind);

    // The text the offer shows for an answer; empty when it shows nothing.
    static std::string StatusText(const RewindAnswer& answer);

    std::string TypeName() const override { return "RewindOffer"; }

private:
    engine::Routine FollowRunning(engine::Handle<RewindOffer> self);
    void Show(const RewindAnswer& answer);

    Corvinel::ScenesManager::BaseScene* dialog_ = nullptr;
    std::weak_ptr<RewindSearch> search_;
    std::function<void(int)> rewind_;
};

}  // namespace cardeloom
