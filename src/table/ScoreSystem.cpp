// Score keeping.
#include "table/ScoreSystem.h"

#include <algorithm>

#include "engine/core/Saturating.h"
#include "engine/ui/Label.h"
#include "table/TableRecord.h"

namespace cardeloom {

namespace {
// Keeps one game's score, clamped at zero, and writes it to the header label after each change.
// StartScore comes first because it finds the label; without one the number still counts and Show
// does nothing.
constexpr const char* kBlock = "default_layouts/mode_layouts/score_system";
}

void ScoreSystem::StartScore(int score) {
    total_score = std::max(0, score);
    engine::Node* label = node()->Find(std::string(kBlock) + "/score_label");
    score_label = label ? label->GetComponent<engine::Label>() : nullptr;
    Show();
    UpdateState(TableRecord::Get().score_mode_setting);
}

void ScoreSystem::AppendScore(int play_score) {
    total_score = std::max(0, engine::SaturatingAdd(total_score, play_score));
    Show();
}

void ScoreSystem::ReverseScore(int play_score) {
    total_score = std::max(0, engine::SaturatingSub(total_score, play_score));
    Show();
}

void ScoreSystem::UpdateState(bool visable) {
    if (auto* block = node()->Find(kBlock)) block->SetActive(visable);
}

void ScoreSystem::Replay() {
    total_score = 0;
    Show();
}

// Integer division: 100 seconds give 7000, and more than 700000 seconds give 0. Zero or negative
// time counts as one second.
int ScoreSystem::TimeBonus(int play_second) { return 700000 / std::max(play_second, 1); }

void ScoreSystem::Show() {
    if (score_label) score_label->SetText(std::to_string(total_score));
}

}  // namespace cardeloom
