// The card-front list: one item per front in catalogue order, ending at the first front whose faces are
// not on the device; it scrolls first to the front on sale, or to the worn one when none is.
#pragma once

#include <vector>

#include "themes/PokerFrontUI.h"
#include "themes/ThemeBaseView.h"

namespace cardeloom {

class PokerFrontView : public ThemeBaseView {
public:
    engine::Routine ViewRunning() override;
    void RefreshSelects() override;
    const std::vector<engine::Handle<PokerFrontUI>>& items() const { return items_; }
    std::string TypeName() const override { return "PokerFrontView"; }

private:
    std::vector<engine::Handle<PokerFrontUI>> items_;
};

}  // namespace cardeloom
