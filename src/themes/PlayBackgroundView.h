// The table-background list: every table in catalogue order, the unowned ones as disabled placeholders
// between the owned; it scrolls first to the worn table.
#pragma once

#include <vector>

#include "themes/PlayBackgroundUI.h"
#include "themes/ThemeBaseView.h"

namespace cardeloom {

class PlayBackgroundView : public ThemeBaseView {
public:
    engine::Routine ViewRunning() override;
    void RefreshSelects() override;
    std::string TypeName() const override { return "PlayBackgroundView"; }

private:
    std::vector<engine::Handle<PlayBackgroundUI>> items_;
};

}  // namespace cardeloom
