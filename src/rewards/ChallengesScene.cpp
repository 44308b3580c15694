// Filling the calendar from the key lists and the game clock, choosing the default day, and the stamp of a
// day just won flying in, landing and carrying the month's bar one step further.
#include "rewards/ChallengesScene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"
#include "framework/AudioHelper.h"
#include "framework/BindClick.h"
#include "framework/MyStackHelper.h"
#include "framework/MySystemHelper.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "framework/StateLook.h"
#include "framework/Text.h"
#include "rewards/CalendarTexts.h"
#include "rewards/ChallengesHelper.h"
#include "rewards/ChallengesHistoryScene.h"
#include "rewards/RewardEffects.h"

namespace cardeloom {

using Corvinel::Helpers::MySystemHelper;
using Corvinel::ScenesManager::MySceneManager;
using Corvinel::ScenesManager::SceneEffects;

namespace {

// Draws a month of day cells and replays a fresh win on top of it. StartChallenges fills
// play_months_ and ends in UpdateMonthUI, which rebuilds the grid and picks a day through
// SelectDay; the play button later deals whatever selected_ holds. Cells are found again by their
// date key, which is their node name, so selection and the win animation hold no list of cells.
// StartLevelCompleted must follow StartChallenges, because its routine looks up the finished cells
// and winds the bar back by one win.
constexpr float kBarWidth = 650;
const char* const kResult = "main_canvas/root/month_result_bg/";

using Corvinel::Localization::Text;

void SetWidth(engine::Node* n, float width) {
    if (n) n->SetSizeDelta({width, n->sizeDelta().y});
}

void PlaySound(const std::string& key) { Corvinel::Helpers::MyAudioHelper::PlaySound(key); }

// Disable takes the default branch, so a kind added later would also get the disabled look until
// it has its own case.
const char* CellPrefab(ChallengesHelper::CellKind kind) {
    switch (kind) {
        case ChallengesHelper::CellKind::Completed: return "challenges_completed_ui";
        case ChallengesHelper::CellKind::ExpiredCompleted: return "challenges_expired_completed_ui";
        case ChallengesHelper::CellKind::Default: return "challenges_default_ui";
        default: return "challenges_disable_ui";
    }
}

}  // namespace

void ChallengesScene::StartChallenges(std::function<void()> callback) {
    StartChallenges(MySystemHelper::Now(), std::move(callback));
}

void ChallengesScene::StartChallenges(engine::DateTime view_date_time, std::function<void()> callback) {
    callback_ = std::move(callback);
    ChallengesHistoryScene::RaiseOnTablets(node());
    engine::Handle<ChallengesScene> self(this);
    Corvinel::BindClick(node(), "main_canvas/root/title_background/close_button", [self] {
        if (!self || !self->Available()) return;
        // The action is copied out before Close, so that running it afterwards does not depend on
        // the scene still being there.
        auto action = self->callback_;
        MySceneManager::GetDefault()->Close(self.get(), SceneEffects::DownFadeOutEffect);
        if (action) action();
    });
    // The label nodes are numbered from 1 and DayName from 0, hence the i - 1.
    for (int i = 1; i <= 7; ++i)
        RewardEffects::SetText(node(), "main_canvas/root/week_contents/" + std::to_string(i),
                               CalendarTexts::Upper(CalendarTexts::DayName(i - 1)));
    play_months_ = ChallengesHelper::PlayMonths();
    int index = 0;
    // This relies on play_months_ being in ascending order: the last month starting on or before
    // the date wins. With months from January to March, 10 February gives index 1. A date before
    // the first month keeps index 0.
    for (size_t i = 0; i < play_months_.size(); ++i)
        if (play_months_[i] <= view_date_time) index = static_cast<int>(i);
    Corvinel::BindClick(node(), "main_canvas/root/btn_previous_month", [self] {
        if (self && self->Available() && self->month_index_ > 0) {
            PlaySound("button");
            self->UpdateMonthUI(self->month_index_ - 1);
        }
    });
    Corvinel::BindClick(node(), "main_canvas/root/btn_next_month", [self] {
        if (self && self->Available() && self->month_index_ + 1 < static_cast<int>(self->play_months_.size())) {
            PlaySound("button");
            self->UpdateMonthUI(self->month_index_ + 1);
        }
    });
    Corvinel::BindClick(node(), std::string(kResult) + "challenges_history_button", [self] {
        if (!self || !self->Available()) return;
        PlaySound("button");
        if (auto* history = MySceneManager::GetDefault()->Popup<ChallengesHistoryScene>(
                "challenges_history_scene", SceneEffects::DownFadeInEffect, {}, {}, 0.8f))
            history->StartChallengesHistory(self->shown_month());
    });
    Corvinel::BindClick(node(), std::string(kResult) + "play_button", [self] {
        if (!self || !self->Available() || !ChallengesHelper::play_daily_level) return;
        PlaySound("button");
        Corvinel::Helpers::MyStackHelper::ClearStack();
        // The date is read at click time, so this follows later selections and month changes
        // without binding the button again.
        ChallengesHelper::play_daily_level(self->selected_);
    });
    UpdateMonthUI(index);
}

// Rebuilds everything that depends on the month: title, counts, bar, cells, selection and arrows.
// The index is clamped, so an out-of-range value shows the nearest offered month.
void ChallengesScene::UpdateMonthUI(int month_index) {
    if (play_months_.empty()) return;
    month_index_ = std::clamp(month_index, 0, static_cast<int>(play_months_.size()) - 1);
    engine::DateTime month = play_months_[month_index_];
    RewardEffects::SetText(node(), "main_canvas/root/month_title",
                           CalendarTexts::Upper(CalendarTexts::MonthYear(month)));
    int days = engine::DateTime::DaysInMonth(month.Year(), month.Month());
    int completed = ChallengesHelper::CompletedInMonth(month);
    RewardEffects::SetText(node(), std::string(kResult) + "jiangbei_layouts/number", std::to_string(completed));
    RewardEffects::SetText(node(), std::string(kResult) + "3/label", std::to_string(days));
    UpdateProgress(completed, days);

    engine::Node* grid = node()->Find("main_canvas/root/daily_contents");
    if (!grid) return;
    // Cells are replaced at once (not at the end of the frame) so a month's keys never meet the last one's.
    while (grid->childCount() > 0) {
        engine::Node* old = grid->GetChild(0);
        old->SetParent(nullptr);
        engine::Destroy(old);
    }
    // Empty cells push day 1 under its weekday. If the first day's weekday number is 5, five
    // blanks are made and day 1 lands in the sixth column.
    int lead = static_cast<int>(month.DayOfWeek());
    for (int i = 0; i < lead; ++i) RewardEffects::Create("challenges_empty_ui", grid);
    std::vector<engine::DateTime> open, done;
    engine::Handle<ChallengesScene> self(this);
    for (int d = 1; d <= days; ++d) {
        engine::DateTime day(month.Year(), month.Month(), d);
        auto kind = ChallengesHelper::CellOf(day);
        engine::Node* cell = RewardEffects::Create(CellPrefab(kind), grid);
        if (!cell) continue;
        // SelectDay and LevelCompletedRunning look the cell up by this name, so it must stay equal
        // to DateKey.
        cell->SetName(ChallengesHelper::DateKey(day));
        for (const char* path : {"daily", "default/daily", "light/daily"})
            RewardEffects::SetText(cell, path, std::to_string(d));
        // Look 1 is the unselected state; SelectDay gives the chosen cell look 0.
        Corvinel::SetStateLook(cell, 1);
        // A cell whose prefab has no Button gets no click handler and stays out of both lists, so
        // it cannot become the default day.
        if (!cell->GetComponent<engine::Button>()) continue;
        Corvinel::BindClick(cell, "", [self, day] {
            if (self && self->Available()) self->SelectDay(day, true);
        });
        bool is_done =
            kind == ChallengesHelper::CellKind::Completed || kind == ChallengesHelper::CellKind::ExpiredCompleted;
        (is_done ? done : open).push_back(day);
    }
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // The latest open day (today when it is still to win), else the latest won one.
    selected_key_.clear();
    // Days were added in ascending order, so back() is the latest. With 3 and 9 open and 10 won,
    // day 9 is selected, since an open day goes before a won one.
    if (!open.empty()) SelectDay(open.back(), false);
    else if (!done.empty()) SelectDay(done.back(), false);
    if (engine::Node* prev = node()->Find("main_canvas/root/btn_previous_month")) prev->SetActive(month_index_ > 0);
    if (engine::Node* next = node()->Find("main_canvas/root/btn_next_month"))
        next->SetActive(month_index_ + 1 < static_cast<int>(play_months_.size()));
}

void ChallengesScene::SelectDay(engine::DateTime day, bool sound) {
    std::string key = ChallengesHelper::DateKey(day);
    engine::Node* grid = node()->Find("main_canvas/root/daily_contents");
    // The old cell is reset before the new one is lit, so choosing the same day again still ends
    // highlighted. After a rebuild the key is empty and there is nothing to reset.
    if (grid && !selected_key_.empty())
        if (engine::Node* old = grid->Find(selected_key_)) Corvinel::SetStateLook(old, 1);
    if (engine::Node* cell = grid ? grid->Find(key) : nullptr) Corvinel::SetStateLook(cell, 0);
    selected_ = day;
    selected_key_ = key;
    RewardEffects::SetText(node(), std::string(kResult) + "month_title",
                           CalendarTexts::Upper(CalendarTexts::MonthDayYear(day)));
    RewardEffects::SetText(node(), std::string(kResult) + "play_button/label",
                           ChallengesHelper::IsCompleted(key) ? Text("replay_button") : Text("play_button"));
    if (sound) PlaySound("button");
}

// Sets the width at once, without a tween. The win animation uses this to place the bar at its
// starting point.
void ChallengesScene::UpdateProgress(int completed, int days) {
    SetWidth(node()->Find(std::string(kResult) + "progress"),
             kBarWidth * ChallengesHelper::MonthProgress(completed, days));
}

void ChallengesScene::StartLevelCompleted(engine::DateTime daily_challenge_date) {
    StartRoutine(LevelCompletedRunning(daily_challenge_date));
}

// Runs over several seconds, during which the scene may be closed, so self is tested after a wait
// before members are touched again. The date is taken by value because the routine outlives the
// call that started it.
engine::Routine ChallengesScene::LevelCompletedRunning(engine::DateTime date) {
    std::string token;
    AppendGraphicRaycaster(token);
    engine::Handle<ChallengesScene> self(this);
    engine::Handle<engine::Node> cell =
        node()->Find("main_canvas/root/daily_contents/" + ChallengesHelper::DateKey(date));
    // When the date's cell is not in the grid or has no such child, stamp stays null: both flights
    // are skipped, but the sounds and the bar's growth still run.
    engine::Handle<engine::Node> stamp = cell ? cell->Find("completed") : nullptr;
    int days = engine::DateTime::DaysInMonth(date.Year(), date.Month());
    // The count must already include the new win. With 12 completed days the bar is first set back
    // to 11 and later grows to 12.
    int completed = ChallengesHelper::CompletedInMonth(date);
    // Switches the day number on or off, so it stays readable in the cell until the stamp has
    // landed.
    auto labels = [&cell](bool on) {
        for (const char* path : {"default/daily", "light/daily"})
            if (engine::Node* n = cell ? cell->Find(path) : nullptr) n->SetActive(on);
    };
    if (stamp) stamp->SetLocalScale({0, 0, 1});
    labels(true);
    UpdateProgress(completed - 1, days);
    co_await engine::Wait(0.7);
    if (!self) co_return;
    if (stamp) {
        // Drawn above the grid while it flies.
        auto* canvas = stamp->GetComponent<engine::Canvas>();
        if (!canvas) canvas = stamp->AddComponent<engine::Canvas>();
        canvas->overrideSorting = true;
        // One above the scene's own layer is enough to lift the stamp over the cells drawn after
        // its own.
        canvas->sortingOrder = GetLayer() + 1;
        // The resting place must be saved before the stamp is moved away, as the last tween brings
        // it back there.
        engine::Vec3 home = stamp->localPosition();
        stamp->SetPosition(RewardEffects::Units(stamp.get(), {0, 0, 0}));
        PlaySound("challenge_complete");
        auto seq = engine::Sequence::Create();
        seq->Append(engine::Tween::Scale(stamp.get(), 5, 0.5));
        seq->Append(engine::Tween::Scale(stamp.get(), 4, 0.2));
        seq->Append(engine::Tween::Scale(stamp.get(), 4.5f, 0.2));
        seq->AppendInterval(0.5);
        seq->Append(engine::Tween::LocalMove(stamp.get(), home, 0.6));
        // Join shrinks the stamp during the move instead of after it. The steps therefore last 0.5
        // + 0.2 + 0.2 + 0.5 + 0.6 = 2.0 seconds, which the wait below matches; change them
        // together.
        seq->Join(engine::Tween::Scale(stamp.get(), 1, 0.6));
        co_await engine::Wait(2.0);
    }
    // Nothing of the scene is used between the previous wait and this one, so a single test
    // afterwards covers both.
    co_await engine::Wait(0.4);
    if (!self) co_return;
    labels(false);
    PlaySound("zhang");
    co_await engine::Wait(0.5);
    if (!self) co_return;
    engine::Node* trophy = node()->Find(std::string(kResult) + "jiangbei");
    engine::Node* root = node()->Find("main_canvas/root");
    if (stamp && trophy && root) {
        // A copy flies to the trophy, so the real stamp stays in its cell.
        engine::Node* copy = root->CreateChild("stamp_copy");
        copy->SetSizeDelta(stamp->sizeDelta());
        if (auto* src = stamp->GetComponent<engine::Image>()) {
            auto* image = copy->AddComponent<engine::Image>();
            image->sprite = src->sprite;
            // Keeps the flying picture from catching clicks meant for what lies under it.
            image->raycastTarget = false;
        }
        copy->SetPosition(stamp->position());
        engine::Tween::Move(copy, trophy->position(), 0.6);
        // The copy is a child of root and could be gone after the wait, so it is held by a handle
        // and tested before it is destroyed.
        engine::Handle<engine::Node> flying(copy);
        co_await engine::Wait(0.6);
        if (!self) co_return;
        if (flying) engine::Destroy(flying.get());
    }
    PlaySound("add_exp");
    engine::Node* bar = node()->Find(std::string(kResult) + "progress");
    if (bar) {
        // A bar with no width, as before a month's first win, starts growing from 18 units.
        if (bar->sizeDelta().x <= 0) SetWidth(bar, 18);
        // The tween lasts one second, the same as the wait before the token is given back. A share
        // of 0.5 gives a width of 325.
        engine::Tween::SizeDelta(bar,
                                 {kBarWidth * ChallengesHelper::MonthProgress(completed, days), bar->sizeDelta().y}, 1);
    }
    co_await engine::Wait(1.0);
    if (self) DeleteGraphicRaycaster(token);
}

}  // namespace cardeloom

namespace cardeloom {

// The order matters: StartChallenges builds the cells and counts that the stamp routine reads.
// When the scene cannot be opened, close_action is not run, so a caller that has to go on must act
// on the false result.
bool ChallengesHelper::ShowChallenges(engine::DateTime date, std::function<void()> close_action, bool level_completed) {
    auto* scene = MySceneManager::GetDefault()->Popup<ChallengesScene>("challenges_scene",
                                                                       SceneEffects::DownFadeInEffect, {}, {}, 0.8f);
    if (!scene) {
        engine::Log::Error("challenges_scene is not loaded; the calendar cannot be shown");
        return false;
    }
    scene->StartChallenges(date, std::move(close_action));
    if (level_completed) scene->StartLevelCompleted(date);
    return true;
}

}  // namespace cardeloom
