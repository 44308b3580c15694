// The magic wand: takes one card that fits a foundation from wherever it lies, even face down under other
// cards, and moves it there with a short wand animation. The undo history starts empty after it.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"

namespace cardeloom {

class SolitaireBoard;
class CollectStack;
class DefaultStack;
class NormalPoker;

struct ResurrectionResult {
    NormalPoker* normal_poker = nullptr;
    CollectStack* collect_stack = nullptr;
    DefaultStack* start_stack = nullptr;
};

class ResurrectionSystem : public engine::Component {
public:
    bool resurrection_running = false;

    void Resurrection(SolitaireBoard* solitaire_board);
    // Ends a running wand move at once, leaving its card on the foundation and the table usable.
    void StopResurrection();
    // The card the wand would move now, or none when every card is home.
    static std::optional<ResurrectionResult> FindResult(const SolitaireBoard& solitaire_board);

    std::string TypeName() const override { return "ResurrectionSystem"; }

private:
    engine::Routine ResurrectionRunning(engine::Handle<SolitaireBoard> solitaire_board);
};

}  // namespace cardeloom
