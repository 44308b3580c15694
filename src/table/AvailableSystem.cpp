// The five patterns of a useful move and the stuck test over plain card lists.
#include "table/AvailableSystem.h"

#include <algorithm>
#include <cstdlib>

#include "table/PokerRules.h"

namespace cardeloom {

namespace {

int Top(const std::vector<int>& pile) { return pile.empty() ? 0 : std::abs(pile.back()); }

// Index of the first face-up card from the bottom, or -1.
int LowestOpen(const std::vector<int>& column) {
    for (size_t i = 0; i < column.size(); ++i)
        if (column[i] > 0) return int(i);
    return -1;
}

std::vector<int> FoundationTop(const SolitaireStart& layout) {
    std::vector<int> tops(4, 0);
    for (size_t k = 0; k < layout.collect_pokers.size() && k < 4; ++k) tops[k] = Top(layout.collect_pokers[k]);
    return tops;
}

bool AnyFoundationAccepts(const std::vector<int>& tops, int poker) {
    return std::any_of(tops.begin(), tops.end(), [&](int top) { return FoundationAccepts(top, poker); });
}

bool AnyColumnAccepts(const SolitaireStart& layout, int poker) {
    return std::any_of(layout.normal_pokers.begin(), layout.normal_pokers.end(),
                       [&](const std::vector<int>& c) { return ColumnAccepts(Top(c), poker); });
}

}  // namespace

bool AvailableSystem::StartNextPokerRunning(const SolitaireStart& layout) {
    const auto& columns = layout.normal_pokers;
    const auto tops = FoundationTop(layout);
    // 1. A run between columns; a king already at the bottom gains nothing on an empty column.
    for (size_t t = 0; t < columns.size(); ++t)
        for (size_t s = 0; s < columns.size(); ++s) {
            if (s == t || columns[s].empty()) continue;
            int low = LowestOpen(columns[s]);
            if (low < 0) continue;
            if (ColumnAccepts(Top(columns[t]), columns[s][low]) && (low != 0 || !columns[t].empty())) return true;
        }
    // 2. An exposed card to a foundation.
    for (auto& c : columns)
        if (!c.empty() && AnyFoundationAccepts(tops, Top(c))) return true;
    // 3. The waste's top card anywhere.
    if (!layout.next_open_pokers.empty()) {
        int w = Top(layout.next_open_pokers);
        if (AnyFoundationAccepts(tops, w) || AnyColumnAccepts(layout, w)) return true;
    }
    // 4. Splitting a run so that the card under the split goes home.
    for (size_t t = 0; t < columns.size(); ++t)
        for (size_t s = 0; s < columns.size(); ++s) {
            if (s == t || columns[s].empty()) continue;
            const auto& src = columns[s];
            for (size_t q = 0; q < src.size(); ++q) {
                if (src[q] <= 0 || !ColumnAccepts(Top(columns[t]), src[q])) continue;
                if (q > 0 && src[q - 1] > 0 && AnyFoundationAccepts(tops, src[q - 1])) return true;
                break;
            }
        }
    // 5. A foundation card that could come down and take a column's run.
    for (auto& c : columns) {
        if (c.empty()) continue;
        int low = LowestOpen(c);
        if (low < 0) continue;
        for (int f : tops) {
            if (f == 0 || !PokerLinks(f, c[low])) continue;
            if (AnyColumnAccepts(layout, f)) return true;
            break;
        }
    }
    return false;
}

std::vector<int> AvailableSystem::ThreeCardSplit(std::vector<int> pile) {
    std::vector<int> out;
    while (!pile.empty()) {
        int last = 0;
        for (int i = 0; i < 3 && !pile.empty(); ++i) {
            last = pile.back();
            pile.pop_back();
        }
        out.push_back(last);
    }
    return out;
}

std::vector<int> AvailableSystem::NextHandPokers(const SolitaireStart& layout) {
    const auto& stock = layout.next_hide_pokers;
    const auto& waste = layout.next_open_pokers;
    std::vector<int> out;
    if (!layout.three_hand_mode_setting) {
        out = stock;
        out.insert(out.end(), waste.begin(), waste.end());
        return out;
    }
    out = ThreeCardSplit(stock);
    std::vector<int> next_pass = stock;
    if (waste.size() > 1) next_pass.insert(next_pass.end(), waste.rbegin(), waste.rend());
    auto second = ThreeCardSplit(std::move(next_pass));
    out.insert(out.end(), second.begin(), second.end());
    return out;
}

bool AvailableSystem::StartRound(const SolitaireStart& layout) {
    if (StartNextPokerRunning(layout)) return false;
    const auto tops = FoundationTop(layout);
    for (int poker : NextHandPokers(layout))
        if (AnyFoundationAccepts(tops, poker) || AnyColumnAccepts(layout, poker)) return false;
    return true;
}

}  // namespace cardeloom
