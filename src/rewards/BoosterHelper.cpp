// Balances live in GameData::booster_configs, one line per key, created from "play_boosters.csv" on first use.
#include "rewards/BoosterHelper.h"

#include <algorithm>
#include <climits>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "framework/LoaderHelper.h"
#include "framework/StringExtension.h"

namespace cardeloom {

using Corvinel::Extensions::StringExtension;

namespace {
// Keeps booster balances in the player record and tells listeners when they change. Reading,
// spending and adding pass through BoosterInitialized first, which makes the key's line if there
// is none, so the lookup that follows finds one. Changes are written to the line before
// BoosterInvoke runs, so callbacks read the new balance. The pointer from Line points into the
// vector and must not be kept once a line may have been added.
BoosterConfig* Line(const std::string& booster) {
    for (auto& c : GameData::Get().booster_configs)
        if (c.booster == booster) return &c;
    return nullptr;
}

bool ParseInt(const std::string& cell, int& out) {
    if (cell.empty()) return false;
    try {
        size_t used = 0;
        long long v = std::stoll(cell, &used);
        // Rejects a number followed by other text: "12abc" uses 2 of 5 characters. The value is
        // read as long long so that the int range can be checked before the cast.
        if (used != cell.size() || v < INT_MIN || v > INT_MAX) return false;
        out = static_cast<int>(v);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

int BoosterHelper::StartingBalance(const std::string& table_text, const std::string& booster) {
    auto lines = StringExtension::Lines(table_text);
    // Row 0 is passed over as the heading; the key stands in cell 1 and the balance in cell 2,
    // hence the demand for at least three cells.
    for (size_t i = 1; i < lines.size(); ++i) {
        if (StringExtension::Split(lines[i], ',').size() < 3) continue;
        if (StringExtension::ReadSplitString(lines[i], 1) != booster) continue;
        int value = 0;
        if (!ParseInt(StringExtension::ReadSplitString(lines[i], 2), value)) {
            engine::Log::Warning("{}: the starting balance of {} is not a number; it starts at 0", kTable, booster);
            return 0;
        }
        return std::max(value, 0);
    }
    return 0;
}

void BoosterHelper::BoosterInitialized(const std::string& booster) {
    if (Line(booster)) return;
    auto table = Corvinel::Helpers::LoaderHelper::Get()->GetAssetByBroad<engine::TextAsset>(kTable);
    if (!table) engine::Log::Warning("{} is not loaded; {} starts at 0", kTable, booster);
    GameData::Get().booster_configs.push_back({booster, table ? StartingBalance(table->text(), booster) : 0});
}

int BoosterHelper::GetBoosterNumber(const std::string& booster) {
    BoosterInitialized(booster);
    return Line(booster)->number;
}

bool BoosterHelper::UseBooster(const std::string& booster, int number) {
    BoosterInitialized(booster);
    BoosterConfig* line = Line(booster);
    // Subtracting a negative number would raise the balance, so it is refused before the
    // comparison.
    if (number < 0) {
        engine::Log::Warning("refused to spend a negative amount ({}) of {}", number, booster);
        return false;
    }
    if (line->number < number) return false;
    line->number -= number;
    BoosterInvoke(booster);
    return true;
}

void BoosterHelper::RecordBooster(const std::string& booster, int number, int multiple, bool booster_invoke) {
    BoosterInitialized(booster);
    const int amount = engine::SaturatingMul(number, multiple);
    // The sign is tested on the product, and zero passes: the balance then stays as it is, but
    // listeners are still called if asked for.
    if (amount < 0) {
        engine::Log::Warning("refused a negative reward of {} x {} {}", number, multiple, booster);
        return;
    }
    BoosterConfig* line = Line(booster);
    line->number = engine::SaturatingAdd(line->number, amount);
    if (booster_invoke) BoosterInvoke(booster);
}

void BoosterHelper::RecordBoosterCoins(int number_booster_coins, int multiple, bool booster_invoke) {
    RecordBooster(kCoins, number_booster_coins, multiple, booster_invoke);
}

void BoosterHelper::RecordBoosterMagic(int number_booster_magic, int multiple, bool booster_invoke) {
    RecordBooster(kMagic, number_booster_magic, multiple, booster_invoke);
}

void BoosterHelper::AddBoosterListener(const std::string& booster, const void* group, std::function<void()> callback) {
    boosterlisteners.push_back({group, booster, std::move(callback)});
}

void BoosterHelper::RemoveBoosterListener(const void* group) {
    std::erase_if(boosterlisteners, [group](const Boosterlistener& l) { return l.group == group; });
}

void BoosterHelper::BoosterInvoke(const std::string& booster) {
    // Callbacks may change the live list, which would invalidate a loop over it. A listener added
    // during the round is not in the copy and waits for the next one.
    const std::vector<Boosterlistener> snapshot = boosterlisteners;
    for (const auto& l : snapshot) {
        if (l.booster != booster || !l.callback) continue;
        // A listener removed by an earlier callback of this round is not called any more.
        bool still = std::any_of(boosterlisteners.begin(), boosterlisteners.end(), [&l](const Boosterlistener& x) {
            return x.group == l.group && x.booster == l.booster;
        });
        if (still) l.callback();
    }
}

}  // namespace cardeloom
