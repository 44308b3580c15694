// The score of one game and its label in the play screen's header; never below zero.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace engine {
class Label;
}

namespace cardeloom {

class ScoreSystem : public engine::Component {
public:
    engine::Handle<engine::Label> score_label;
    int total_score = 0;

    void StartScore(int score);
    void AppendScore(int play_score);
    void ReverseScore(int play_score);
    int TotalScore() const { return total_score; }
    void UpdateState(bool visable);
    void Replay();
    // The victory bonus for the played seconds.
    static int TimeBonus(int play_second);
    std::string TypeName() const override { return "ScoreSystem"; }

private:
    void Show();
};

}  // namespace cardeloom
