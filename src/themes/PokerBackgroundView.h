// The card-back list: every back in catalogue order, the unowned ones as disabled placeholders; it ends at
// the first owned back whose package is not on the device, and scrolls first to the worn back.
#pragma once

#include <vector>

#include "themes/PokerBackgroundUI.h"
#include "themes/ThemeBaseView.h"

namespace cardeloom {

class PokerBackgroundView : public ThemeBaseView {
public:
    engine::Routine ViewRunning() override;
    void RefreshSelects() override;
    std::string TypeName() const override { return "PokerBackgroundView"; }

private:
    std::vector<engine::Handle<PokerBackgroundUI>> items_;
};

}  // namespace cardeloom
