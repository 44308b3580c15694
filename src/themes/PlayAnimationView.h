// The victory-animation list: one item per animation in catalogue order, ending at the first whose picture
// is not on the device; it scrolls first to the animation on sale.
#pragma once

#include <vector>

#include "themes/PlayAnimationUI.h"
#include "themes/ThemeBaseView.h"

namespace cardeloom {

class PlayAnimationView : public ThemeBaseView {
public:
    engine::Routine ViewRunning() override;
    std::string TypeName() const override { return "PlayAnimationView"; }

private:
    std::vector<engine::Handle<PlayAnimationUI>> items_;
};

}  // namespace cardeloom
