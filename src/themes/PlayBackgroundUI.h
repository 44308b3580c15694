// A table-background item: "loading" until its thumbnail's package is usable, then the thumbnail, its red
// dot when newly won and its select mark when worn; a tap wears it, or says the table is still on its way.
#pragma once

#include <string>

#include "themes/ThemeBaseUI.h"
#include "themes/ThemeConfig.h"

namespace cardeloom {

class PlayBackgroundUI : public ThemeBaseUI {
public:
    ThemeConfig theme_config;

    void StartPlayBackgroundUI(const ThemeConfig& theme);
    void RefreshSelect();
    bool Worn() const;
    std::string TypeName() const override { return "PlayBackgroundUI"; }

private:
    static engine::Routine ShowRunning(engine::Handle<PlayBackgroundUI> self);
    void Clicked();
};

}  // namespace cardeloom
