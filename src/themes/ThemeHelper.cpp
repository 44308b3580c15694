// The worn theme's pictures and the victory animation, until the theme catalogue supplies its own paths.
#include "themes/ThemeHelper.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "table/NormalPoker.h"
#include "table/SolitaireBoard.h"

namespace cardeloom {

std::string ThemeHelper::PokerFrontRoot(int) { return "Assets/Builds/themes/poker_fronts/001/prefabs"; }

std::string ThemeHelper::PokerBackgroundSprite() { return "assets/builds/themes/poker_backgrounds/poker_background_1.png"; }

engine::Routine ThemeHelper::LevelCompletedAnimationRunning(engine::Handle<SolitaireBoard> board,
                                                            std::vector<engine::Handle<NormalPoker>> running_pokers) {
    if (!board || running_pokers.empty()) co_return;
    // The track: an ellipse across the middle of the table, one point per card but eight.
    const size_t count = running_pokers.size();
    const size_t points = count > 8 ? count - 8 : count;
    std::vector<engine::Vec3> track;
    for (size_t k = 1; k <= points; ++k) {
        float a = 2 * 3.14159265f * float(k) / float(points);
        track.push_back({380 * std::cos(a), 520 * std::sin(a) - 100, 0});
    }
    for (size_t i = 0; i < count; ++i) {
        auto& card = running_pokers[i];
        if (!card || !board) continue;
        engine::Node* n = card->node();
        n->SetParent(board->node(), true);
        n->SetAsLastSibling();
        engine::Vec3 first = track[i % points];
        engine::Tween::LocalMove(n, first, 0.2)->SetEase(engine::Ease::Linear);
        engine::Tween::Scale(n, 0.6f, 0.05);
        std::vector<engine::Vec3> lap;
        for (size_t k = 1; k <= points; ++k) lap.push_back(track[(i + k) % points]);
        engine::Tween::LocalPath(n, lap, 10.4, engine::PathType::Linear)
            ->SetDelay(0.2)
            ->SetEase(engine::Ease::Linear)
            ->SetLoops(-1);
        co_await engine::Wait(0.025);
    }
    co_await engine::Wait(1.0);
    for (auto& card : running_pokers) {
        if (!card) continue;
        auto* c = card.get();
        engine::Tween::Float(c, [c] { return c->Alpha(); }, [c](float a) { c->StartAlpha(a); }, 0.f, 0.15);
        co_await engine::Wait(0.05);
    }
    co_await engine::Wait(0.15);
}

}  // namespace cardeloom
