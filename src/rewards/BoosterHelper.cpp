// Booster balances live in GameData::booster_configs, one line per key.
#include "rewards/BoosterHelper.h"

#include "engine/core/Log.h"
#include "framework/MyStackHelper.h"
#include "services/GoogleAdHelper.h"
#include "engine/core/Saturating.h"

namespace cardeloom {

namespace {
BoosterConfig* Line(const std::string& booster) {
    for (auto& c : GameData::Get().booster_configs)
        if (c.booster == booster) return &c;
    return nullptr;
}
}  // namespace

int BoosterHelper::GetBoosterNumber(const std::string& booster) {
    auto* line = Line(booster);
    return line ? line->number : 0;
}

void BoosterHelper::AddBooster(const std::string& booster, int number) {
    if (auto* line = Line(booster)) line->number = engine::SaturatingAdd(line->number, number);
    else GameData::Get().booster_configs.push_back({booster, number});
}

bool BoosterHelper::UseBooster(const std::string& booster, int number) {
    auto* line = Line(booster);
    if (!line || line->number < number) return false;
    line->number = engine::SaturatingSub(line->number, number);
    return true;
}

void BoosterHelper::CollectBoostersByStack(const std::vector<BoosterConfig>& rewards, std::function<void()> callback) {
    Corvinel::Helpers::MyStackHelper::ClearStack();
    for (auto& r : rewards)
        if (r.number != 0) AddBooster(r.booster, r.number);
    if (callback) callback();
}

void StoreHelper::ShowFreeMagic(std::function<void(bool)> callback) {
    engine::Log::Info("free magic offer: no rewarded video loaded");
    if (callback) callback(false);
}

}  // namespace cardeloom
