// One title of "player_titles.csv": its text in every language and the shown level from which it is worn.
#pragma once
#include "framework/MultiLanguage.h"

namespace cardeloom {

class PlayerTitleConfig : public Corvinel::Localization::MultiLanguage {
public:
    int play_level = 0;
};

}  // namespace cardeloom
