// The pause menu: a new game, a replay of the current deal, and the daily challenges calendar.
#pragma once
#include <functional>
#include <string>

#include "framework/ScenesManager/BaseScene.h"
#include "table/SolitaireStart.h"

namespace cardeloom {

class PlayStartScene : public Corvinel::ScenesManager::BaseScene {
public:
    static constexpr float kHiddenY = -700;  // the panel's anchored y while it is out of sight

    void StartPlay(const SolitaireStart& solitaire_start);
    bool CustomizeOpenEffect(std::function<void()> callback, float duration) override;
    bool CustomizeCloseEffect(std::function<void()> callback, float duration) override;
    // Whether the calendar button carries a red dot: not in a daily challenge, and today's challenge not won.
    static bool ChallengeRedDot(const SolitaireStart& solitaire_start);
    std::string TypeName() const override { return "PlayStartScene"; }

private:
    void CloseMenu();
};

}  // namespace cardeloom
