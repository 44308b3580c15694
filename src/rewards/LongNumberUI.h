// An amount shown with thousands grouped: "1,200".
#pragma once
#include "framework/StringExtension.h"
#include "rewards/NumberUI.h"

namespace cardeloom {

// Passes booster_config.number through ToLongString before SetFirstText writes it; no other part
// of the config is read and nothing is kept between calls.
class LongNumberUI : public NumberUI {
public:
    void UpdateNumberUI(const BoosterConfig& booster_config) override {
        SetFirstText(Corvinel::Extensions::StringExtension::ToLongString(booster_config.number));
    }
    std::string TypeName() const override { return "LongNumberUI"; }
};

}  // namespace cardeloom
