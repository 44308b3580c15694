// The complaint dialog after fewer than five stars: switches for what the player did not like, a submit
// button that wakes while one is on, and a cancel that goes back to the stars.
#pragma once
#include <functional>
#include <vector>

#include "framework/ScenesManager/BaseScene.h"

namespace cardeloom {

class RateFeedbackScene : public Corvinel::ScenesManager::BaseScene {
public:
    void StartRateFeedback(int star_number, std::function<void()> callback);
    std::string TypeName() const override { return "RateFeedbackScene"; }

private:
    void Flip(int option);
    void Submit();
    void Cancel();

    int star_number_ = 0;
    std::vector<int> chosen_;
    std::function<void()> callback_;
};

}  // namespace cardeloom
