// A victory-animation item: locked, on sale at its price, or owned and switched on or off by a tap.
#pragma once

#include <string>

#include "themes/ThemeBaseUI.h"
#include "themes/ThemeConfig.h"

namespace cardeloom {

class PlayAnimationUI : public ThemeBaseUI {
public:
    AnimationConfig config_animation;
    size_t index = 0;  // place in the catalogue, which decides the sale state
    engine::Handle<PlayAnimationUI> next_animation;

    void StartPlayAnimationUI(const AnimationConfig& animation, size_t catalogue_index);
    // Shows the state the animation is in now.
    void UpdateItem();
    bool OnSale() const;
    std::string TypeName() const override { return "PlayAnimationUI"; }

private:
    void Clicked();
};

}  // namespace cardeloom
