// The history lists a year's months newest first; every row is clicked once as it is made, so the newest
// month ends selected, and a manual click moves the highlight and the details panel.
#include "rewards/ChallengesHistoryScene.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"
#include "framework/AudioHelper.h"
#include "framework/BindClick.h"
#include "framework/MySystemHelper.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "framework/Text.h"
#include "rewards/CalendarTexts.h"
#include "rewards/ChallengesHelper.h"
#include "rewards/RewardEffects.h"
#include "table/TableAssets.h"

namespace cardeloom {

using Corvinel::ScenesManager::MySceneManager;
using Corvinel::ScenesManager::SceneEffects;

namespace {
// Builds the year view from scratch whenever a year is chosen. StartChallengesHistory binds the
// buttons, fills play_years_ and then calls UpdateMonthUI, which needs that list. The row loop
// there calls SelectMonth directly and also binds it to the rows' clicks. The arrow buttons and
// the rebuild share year_index_, while month counts, cup levels and messages are asked of
// ChallengesHelper at drawing time and not kept here.
constexpr const char* kContent = "main_canvas/root/scroll_view/viewport/content";
constexpr const char* kDetails = "main_canvas/root/challenges_history_background";

// A missing node, a node without an Image or a sprite that is not found leaves the picture as it
// was, so callers can pass the result of Find unchecked.
void SetSprite(engine::Node* n, const std::string& sprite) {
    auto* image = n ? n->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    if (auto s = TableAssets::GetSprite(sprite)) image->sprite = s;
}

}  // namespace

void ChallengesHistoryScene::RaiseOnTablets(engine::Node* scene) {
    const auto& screen = engine::Screen::main();
    float longer = float(std::max(screen.width, screen.height)), shorter = float(std::min(screen.width, screen.height));
    engine::Node* root = scene ? scene->Find("main_canvas/root") : nullptr;
    // Testing shorter first avoids a division by zero. A 2048 by 1536 screen gives 1.33 and is
    // raised; 1920 by 1080 gives 1.78 and is left alone.
    if (!root || shorter <= 0 || longer / shorter >= 1.5f) return;
    for (size_t i = 0; i < root->childCount(); ++i) {
        engine::Node* child = root->GetChild(i);
        // The shift is added to the present position, so a second call on the same scene would
        // raise it by 240 in total.
        child->SetAnchoredPosition(child->anchoredPosition() + engine::Vec2{0, 120});
    }
}

void ChallengesHistoryScene::StartChallengesHistory(engine::DateTime view_date_time) {
    RaiseOnTablets(node());
    engine::Handle<ChallengesHistoryScene> self(this);
    Corvinel::BindClick(node(), "main_canvas/root/title_background/close_button", [self] {
        if (self && self->Available()) MySceneManager::GetDefault()->Close(self.get(), SceneEffects::DownFadeOutEffect);
    });
    Corvinel::BindClick(node(), "main_canvas/root/btn_previous_year", [self] {
        if (self && self->Available() && self->year_index_ > 0) self->UpdateMonthUI(self->year_index_ - 1);
    });
    Corvinel::BindClick(node(), "main_canvas/root/btn_next_year", [self] {
        if (self && self->Available() && self->year_index_ + 1 < static_cast<int>(self->play_years_.size()))
            self->UpdateMonthUI(self->year_index_ + 1);
    });
    play_years_ = ChallengesHelper::PlayYears();
    auto at = std::find(play_years_.begin(), play_years_.end(), view_date_time.Year());
    // A year that is not offered falls back to the last one. With no years at all this passes -1,
    // which does no harm because UpdateMonthUI returns on an empty list.
    UpdateMonthUI(at == play_years_.end() ? static_cast<int>(play_years_.size()) - 1 : int(at - play_years_.begin()));
}

void ChallengesHistoryScene::UpdateMonthUI(int year_index) {
    if (play_years_.empty()) return;
    year_index_ = std::clamp(year_index, 0, static_cast<int>(play_years_.size()) - 1);
    int year = play_years_[year_index_];
    RewardEffects::SetText(node(), "main_canvas/root/year_title", std::to_string(year));
    engine::Node* content = node()->Find(kContent);
    if (!content) return;
    while (content->childCount() > 0) {
        engine::Node* old = content->GetChild(0);
        // Detaching lowers childCount at once, which is what ends this loop and keeps the old rows
        // out of the new layout.
        old->SetParent(nullptr);
        engine::Destroy(old);
    }
    engine::DateTime now = Corvinel::Helpers::MySystemHelper::Now();
    engine::Handle<ChallengesHistoryScene> self(this);
    int rows = 0;
    for (int m = 1; m <= 12; ++m) {
        engine::DateTime month(year, m, 1);
        // First days are compared with the clock, so on 10 May the row for 1 May is still
        // considered and 1 June ends the loop.
        if (month > now) break;
        int c = ChallengesHelper::CompletedInMonth(month);
        bool current = year == now.Year() && m == now.Month();
        if (c == 0 && !current) continue;
        engine::Node* row = RewardEffects::Create("challenges_history_item_ui", content);
        if (!row) break;
        // Months are made in ascending order, so putting a new row in front leaves the newest on
        // top.
        row->SetAsFirstSibling();
        ++rows;
        int n = engine::DateTime::DaysInMonth(year, m);
        RewardEffects::SetText(row, "title", CalendarTexts::MonthName(m));
        RewardEffects::SetText(row, "number", fmt::format("{}/{}", c, n));
        // A month with wins gets at least 30 units plus its share of the other 148: 15 of 30 days
        // gives 104, a full month 178. No wins gives 0.
        if (engine::Node* bar = row->Find("background/progress"))
            bar->SetSizeDelta({c == 0 ? 0.0f : 30 + (178 - 30) * float(c) / float(n), bar->sizeDelta().y});
        SetSprite(row->Find("icon"), ChallengesHelper::TrophySprite(ChallengesHelper::TrophyLevel(c, n)));
        engine::Handle<engine::Node> row_h(row);
        Corvinel::BindClick(row, "", [self, row_h, month] {
            if (self && self->Available() && row_h) self->SelectMonth(row_h.get(), month, true);
        });
        SelectMonth(row, month, false);
    }
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    // A year without rows never reaches SelectMonth, so the panel is hidden instead of showing the
    // month of the year viewed before.
    if (engine::Node* details = node()->Find(kDetails)) details->SetActive(rows > 0);
    if (engine::Node* prev = node()->Find("main_canvas/root/btn_previous_year")) prev->SetActive(year_index_ > 0);
    if (engine::Node* next = node()->Find("main_canvas/root/btn_next_year"))
        next->SetActive(year_index_ + 1 < static_cast<int>(play_years_.size()));
}

void ChallengesHistoryScene::SelectMonth(engine::Node* row, engine::DateTime month, bool sound) {
    engine::Node* content = node()->Find(kContent);
    // Running over all rows both lights the chosen one and clears the earlier one, so no selected
    // row has to be remembered.
    for (size_t i = 0; content && i < content->childCount(); ++i)
        if (engine::Node* select = content->GetChild(i)->Find("select")) select->SetActive(content->GetChild(i) == row);
    int n = engine::DateTime::DaysInMonth(month.Year(), month.Month());
    int c = ChallengesHelper::CompletedInMonth(month);
    int level = ChallengesHelper::TrophyLevel(c, n);
    engine::Node* details = node()->Find(kDetails);
    SetSprite(details ? details->Find("background/icon") : nullptr, ChallengesHelper::TrophySprite(level));
    RewardEffects::SetText(details, "title_label", CalendarTexts::MonthYear(month));
    RewardEffects::SetText(details, "message_label",
                           Corvinel::Localization::Text(ChallengesHelper::TrophyMessageKey(level),
                                                        {std::to_string(ChallengesHelper::MissingCount(c, n))}));
    if (sound) Corvinel::Helpers::MyAudioHelper::PlaySound("button");
}

}  // namespace cardeloom
