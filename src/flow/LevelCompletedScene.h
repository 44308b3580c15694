// The result screen after a win: time, score and moves, and collecting the reward plainly or multiplied by a
// rewarded video (the first result screen offers the multiple once without a video).
#pragma once
#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "framework/ScenesManager/BaseScene.h"
#include "table/SolitaireStart.h"

namespace cardeloom {

class LevelCompletedScene : public Corvinel::ScenesManager::BaseScene {
public:
    int reward_multiple = 5;

    void StartLevelCompleted(const SolitaireResult& solitaire_result, std::function<void(int)> collect);
    bool CustomizeOpenEffect(std::function<void()> callback, float duration) override;
    // "{0:N0}": thousands grouped with commas.
    static std::string ToLongString(int value);
    std::string TypeName() const override { return "LevelCompletedScene"; }

private:
    engine::Routine OpenRunning(std::function<void()> callback, float duration);
    void Collect(int multiple);
    std::function<void(int)> collect_;
    bool collected_ = false;
};

}  // namespace cardeloom
