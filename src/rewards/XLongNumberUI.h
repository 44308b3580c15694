// An amount shown as a count: "x1,200".
#pragma once
#include "framework/StringExtension.h"
#include "rewards/NumberUI.h"

namespace cardeloom {

class XLongNumberUI : public NumberUI {
public:
    void UpdateNumberUI(const BoosterConfig& booster_config) override {
        SetFirstText("x" + Corvinel::Extensions::StringExtension::ToLongString(booster_config.number));
    }
    std::string TypeName() const override { return "XLongNumberUI"; }
};

}  // namespace cardeloom
