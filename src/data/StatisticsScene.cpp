// Filling the statistics rows, the tab looks, and the reset through the confirm dialog.
#include "data/StatisticsScene.h"

#include <fmt/format.h>

#include <set>

#include "data/GameData.h"
#include "data/StatisticsHelper.h"
#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "framework/BindClick.h"
#include "framework/MySystemHelper.h"
#include "framework/ScenesManager/MessageScene.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "framework/StateLook.h"
#include "framework/Text.h"

namespace cardeloom {

using Corvinel::Localization::Text;
using Corvinel::ScenesManager::MessageScene;
using Corvinel::ScenesManager::MySceneManager;
using Corvinel::ScenesManager::SceneEffects;

namespace {
// Shows one statistics record at a time as label rows under a common path, and resets that record
// after a question. StartStatistics makes sure the records exist, wires the buttons and opens kind
// 0. SelectTab looks up a record and hands it to UpdateStatisticsInfo, which fills the rows
// through SetRow and switches some on or off by kind. The shown kind is remembered in bound_style_
// as a number rather than a pointer, and AskReset looks the record up again from it once the
// player has answered.
constexpr const char* kRowsPath = "main_canvas/root/statistics_background/";
// The first value is the statistics style, not a tab index, which is why it goes 0, 1, 3.
// SelectTab compares against it and the tab clicks pass it on.
constexpr std::array<std::pair<int, const char*>, 3> kTabs = {
    {{0, "main_canvas/root/total_btn"}, {1, "main_canvas/root/normall_btn"}, {3, "main_canvas/root/three_btn"}}};

}  // namespace

std::string StatisticsScene::ToTimeString(int current_second) {
    // For example, 3725 seconds gives 62 and 5, shown as "62:05".
    return fmt::format("{:02d}:{:02d}", current_second / 60, current_second % 60);
}

std::string StatisticsScene::WinRateText(const StatisticsData& data) {
    if (data.win_number <= 0) return "--%";
    // The game formats numbers as en-US does: "75.00%".
    return fmt::format("{:.2f}%", double(StatisticsHelper::WinRate(data)) * 100.0);
}

int StatisticsScene::CrownNumber() {
    const GameData& g = GameData::Get();
    return int(g.daily_challenges.size() + g.daily_challenges_expired.size());
}

int StatisticsScene::TrophyNumber(engine::DateTime now) {
    const GameData& g = GameData::Get();
    // A day listed twice (on its day and late) is still one day of the month.
    std::set<std::string> won(g.daily_challenges.begin(), g.daily_challenges.end());
    // Both lists go into one set, so the count below is of distinct days.
    won.insert(g.daily_challenges_expired.begin(), g.daily_challenges_expired.end());
    int trophies = 0;
    // The month counts from its first midnight, so on 15 March 2022 the loop visits January,
    // February and March. The running month earns a trophy only once all its days are in the set.
    for (engine::DateTime month(2022, 1, 1, now.Kind()); month < now; month = month.AddMonths(1)) {
        // Month numbers are not padded, and the closing dash keeps them apart: "2022-1-" matches
        // "2022-1-5" but not "2022-11-5". The stored day strings must keep this form to be
        // counted.
        std::string prefix = fmt::format("{}-{}-", month.Year(), month.Month());
        int days = 0;
        for (const std::string& day : won)
            if (day.rfind(prefix, 0) == 0) ++days;
        if (days >= engine::DateTime::DaysInMonth(month.Year(), month.Month())) ++trophies;
    }
    return trophies;
}

engine::Node* StatisticsScene::Row(const std::string& row) const {
    return node() ? node()->Find(kRowsPath + row) : nullptr;
}

void StatisticsScene::SetRow(const std::string& row, const std::string& text) {
    // A row or label missing from the prefab is skipped silently, so callers can set every row
    // without checking the layout.
    engine::Node* n = node() ? node()->Find(kRowsPath + row + "/number_label") : nullptr;
    if (auto* label = n ? n->GetComponent<engine::Label>() : nullptr) label->SetText(text);
}

void StatisticsScene::UpdateStatisticsInfo(const StatisticsData& d) {
    SetRow("total_play", std::to_string(d.play_number));
    // Without a win the best values have no meaning, so dashes replace whatever the record holds
    // in them. The number of games played is shown either way.
    if (d.win_number <= 0) {
        SetRow("total_win", "--");
        SetRow("play_score", "--");
        SetRow("play_time", "--:--");
        SetRow("play_moves", "--");
        SetRow("total_times", "--");
    } else {
        SetRow("total_win", std::to_string(d.win_number));
        SetRow("play_score", std::to_string(d.hight_score));
        SetRow("play_time", ToTimeString(d.hight_second));
        SetRow("play_moves", std::to_string(d.hight_moves));
        SetRow("total_times", ToTimeString(d.total_seconds));
    }
    SetRow("win_rate", WinRateText(d));
    // Of the nine rows, five are common and two pairs alternate: kind 0 shows crowns and trophies,
    // the others show moves and total time. Both pairs are set on every call, since the previous
    // tab may have left them the other way round.
    bool daily = d.statistics_style == 0;
    for (const char* row : {"play_moves", "total_times"})
        if (engine::Node* n = Row(row)) n->SetActive(!daily);
    for (const char* row : {"crown_number", "trophy_number"})
        if (engine::Node* n = Row(row)) n->SetActive(daily);
    if (daily) {
        SetRow("crown_number", std::to_string(CrownNumber()));
        SetRow("trophy_number", std::to_string(TrophyNumber(Corvinel::Helpers::MySystemHelper::Now())));
    }
}

void StatisticsScene::SelectTab(int statistics_style) {
    for (auto& [style, path] : kTabs) Corvinel::SetStateLook(node()->Find(path), style == statistics_style ? 0 : 1);
    StatisticsData* d = StatisticsHelper::Find(statistics_style);
    // With no record the rows keep their previous text, and -1 stops a reset from being applied to
    // the kind shown before.
    bound_style_ = d ? statistics_style : -1;
    if (d) UpdateStatisticsInfo(*d);
}

void StatisticsScene::StartStatistics(std::function<void()> callback) {
    callback_ = std::move(callback);
    // This must come before SelectTab(0) below, which fills nothing if the record does not exist
    // yet.
    StatisticsHelper::UpdateStatistics();
    engine::Handle<StatisticsScene> self(this);
    for (auto& [style, path] : kTabs)
        Corvinel::BindClick(node()->Find(path), [self, style = style] {
            if (self && self->Available()) self->SelectTab(style);
        });
    Corvinel::BindClick(node()->Find("main_canvas/root/title_background/close_button"), [self] {
        if (!self || !self->Available()) return;
        // Copied out because the scene may be gone after Close, and with it the member.
        auto callback = self->callback_;
        MySceneManager::GetDefault()->Close(self.get(), SceneEffects::DownFadeOutEffect);
        if (callback) callback();
    });
    engine::Node* reset = node()->Find("main_canvas/root/title_background/button_rest_data");
    // The reset button may sit in either of two places in the prefab; the title bar is tried
    // first.
    if (!reset) reset = node()->Find("main_canvas/root/button_rest_data");
    Corvinel::BindClick(reset, [self] {
        if (self && self->Available()) self->AskReset();
    });
    SelectTab(0);
}

void StatisticsScene::AskReset() {
    auto* message = MySceneManager::GetDefault()->Popup<MessageScene>("message_cancel_scene.prefab",
                                                                      SceneEffects::DownFadeInEffect, {}, {}, 0.8f);
    if (!message) return;
    engine::Handle<StatisticsScene> self(this);
    // The kind is fixed when the question is asked, so the answer applies to the record that was
    // on show at that moment.
    int style = bound_style_;
    message->StartMessage(Text("clear_game_data_title"), Text("clear_game_data_message"), Text("button_rest_data"),
                          [self, style](bool sure) {
                              // The dialog is closed for either answer, before the answer is
                              // looked at.
                              MySceneManager::GetDefault()->Close(SceneEffects::DownFadeOutEffect, {}, {}, 0.8f);
                              if (!sure || !self) return;
                              // The lookup is repeated here because the record list may have been
                              // rebuilt while the dialog was open, which would leave an earlier
                              // pointer dangling.
                              if (StatisticsData* d = StatisticsHelper::Find(style)) {
                                  StatisticsHelper::RestData(*d);
                                  self->UpdateStatisticsInfo(*d);
                              }
                          });
}
}  // namespace cardeloom
