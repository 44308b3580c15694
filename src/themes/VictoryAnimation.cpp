// The victory animation: the animation chosen for this win, its path fitted to the screen and resampled into
// one track point per card but eight, and the cards flown round that track above the table.
#include <algorithm>
#include <cmath>

#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/tween/Tween.h"
#include "table/NormalPoker.h"
#include "table/SolitaireBoard.h"
#include "themes/ThemeHelper.h"

namespace cardeloom {

namespace {

// Turns a catalogue path into a closed track and flies the winning cards round it.
// LevelCompletedAnimationRunning drives the rest: ChooseAnimation picks the entry, FitPath shrinks
// its path in place, and ResamplePath makes the track on which each card gets a starting point.
// The cards are then launched one after another and later faded out in the same order. A path with
// fewer than two points gives no track, and DefaultPath takes its place.
constexpr float kFrameWidth = 1080;  // board units across the portrait frame
constexpr double kLap = 10.4;        // seconds per lap

// Point 0 is (0, 400) and point 12 is (400, 0), in steps of 7.5 degrees. The last point stops one
// step short of the first, so the start is not doubled.
std::vector<engine::Vec3> DefaultPath() {
    std::vector<engine::Vec3> path;
    for (int i = 0; i < 48; ++i) {
        const float t = 2 * 3.14159265f * float(i) / 48;
        path.push_back({400 * std::sin(t), 400 * std::cos(t), 0});
    }
    return path;
}

// The curve is at p1 for t = 0 and at p2 for t = 1; p0 and p3 only shape the bend between them.
engine::Vec3 CatmullRom(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2, const engine::Vec3& p3,
                        float t) {
    auto f = [t](float a, float b, float c, float d) {
        const float t2 = t * t, t3 = t2 * t;
        return 0.5f * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (3 * b - a - 3 * c + d) * t3);
    };
    return {f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y), f(p0.z, p1.z, p2.z, p3.z)};
}

}  // namespace

const AnimationConfig* ThemeHelper::ChooseAnimation() {
    auto& list = ThemeCatalogue::Get().poker_animations;
    GameData& g = GameData::Get();
    auto entry = [&list](const std::string& id) -> const AnimationConfig* {
        for (auto& a : list)
            if (a.identifier == id) return &a;
        return nullptr;
    };
    for (auto it = g.bedisplayed_animations.begin(); it != g.bedisplayed_animations.end(); ++it) {
        // A queued animation that is not in the player's list is passed over and stays in the
        // queue.
        if (std::find(g.poker_animations.begin(), g.poker_animations.end(), *it) == g.poker_animations.end()) continue;
        const AnimationConfig* chosen = entry(*it);
        // Erasing makes the iterator invalid, so the entry is looked up before and the loop is
        // left right after. An identifier unknown to the catalogue is dropped here too, and the
        // choice falls to the random pick.
        g.bedisplayed_animations.erase(it);
        if (chosen) return chosen;
        break;
    }
    std::vector<const AnimationConfig*> on;
    for (auto& id : g.poker_animations)
        if (auto* a = entry(id)) on.push_back(a);
    if (!on.empty()) return on[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(on.size())))];
    // With nothing usable in the player's list, the first catalogue entry is played.
    return list.empty() ? nullptr : &list.front();
}

void ThemeHelper::FitPath(AnimationConfig& animation, float screen_width) {
    if (animation.fitted || animation.running_paths.empty()) return;
    // The points are scaled inside the catalogue entry, so the flag keeps a second win from
    // shrinking them again. It also means that a later call with another width has no effect.
    animation.fitted = true;
    auto [lo, hi] = std::minmax_element(animation.running_paths.begin(), animation.running_paths.end(),
                                        [](auto& a, auto& b) { return a.x < b.x; });
    const float distance = hi->x - lo->x;
    const float room = screen_width - 72;
    if (distance <= room) return;
    // For a width of 1080 the room is 1008. A path 1200 wide gets k = 0.95 * 1008 / 1200 = 0.798
    // and ends about 958 wide; one of 1008 or less stays as it is. One factor for all axes keeps
    // the shape.
    const float k = 0.95f * room / distance;
    for (auto& p : animation.running_paths) p = {p.x * k, p.y * k, p.z * k};
}

std::vector<engine::Vec3> ThemeHelper::ResamplePath(const std::vector<engine::Vec3>& path, size_t count) {
    std::vector<engine::Vec3> track;
    if (path.size() < 2 || count == 0) return track;
    const size_t segments = path.size() - 1;
    // Clamping repeats the end points as neighbours, so the first and last segments need no
    // special case.
    auto at = [&](long i) { return path[static_cast<size_t>(std::clamp<long>(i, 0, long(path.size()) - 1))]; };
    for (size_t k = 1; k <= count; ++k) {
        const float u = float(k) / float(count) * float(segments);
        // With 5 path points and count 8, k = 1 gives u = 0.5, the middle of segment 0. k = 8
        // gives u = 4, which the limit puts in segment 3 at t = 1, exactly on the last point.
        const long s = std::min<long>(long(u), long(segments) - 1);
        track.push_back(CatmullRom(at(s - 1), at(s), at(s + 1), at(s + 2), u - float(s)));
    }
    return track;
}

engine::Routine ThemeHelper::LevelCompletedAnimationRunning(engine::Handle<SolitaireBoard> board,
                                                            std::vector<engine::Handle<NormalPoker>> running_pokers) {
    if (!board || running_pokers.empty()) co_return;
    const size_t count = running_pokers.size();
    // 52 cards get 44 points, so cards 44 to 51 start on points 0 to 7 again. Up to 8 cards get
    // one point each, which keeps the count above zero for the modulo below.
    const size_t points = count > 8 ? count - 8 : count;
    std::vector<engine::Vec3> path;
    if (auto* chosen = const_cast<AnimationConfig*>(ChooseAnimation())) {
        FitPath(*chosen, kFrameWidth);
        path = chosen->running_paths;
    }
    std::vector<engine::Vec3> track = ResamplePath(path, points);
    if (track.empty()) {
        // A path too short to resample flies the cards round the default circle instead.
        engine::Log::Warning("victory path has {} points; the default path is flown", path.size());
        track = ResamplePath(DefaultPath(), points);
    }
    // The marker stands where the path starts, under the board, for as long as the cards are launched.
    engine::Handle<engine::Node> marker(board->node()->CreateChild("clone_pointer"));
    marker->SetLocalPosition(path.empty() ? track.front() : path.front());
    for (size_t i = 0; i < count; ++i) {
        auto& card = running_pokers[i];
        // Each wait gives cards or board a chance to be destroyed, so both are tested on every
        // turn.
        if (!card || !board) continue;
        engine::Node* n = card->node();
        n->SetParent(board->node(), true);
        n->SetAsLastSibling();
        const size_t start = i % points;
        engine::Tween::LocalMove(n, track[start], 0.2)->SetEase(engine::Ease::Linear);
        engine::Tween::Scale(n, 0.6f, 0.05);
        std::vector<engine::Vec3> lap;
        // The lap begins at the next point and ends on the card's own start, so it repeats without
        // a jump: with 44 points and start 43 it runs 0, 1, up to 43.
        for (size_t k = 1; k <= points; ++k) lap.push_back(track[(start + k) % points]);
        // The delay equals the length of the move above, so the lap begins when the card has
        // reached its start.
        engine::Tween::LocalPath(n, lap, kLap, engine::PathType::Linear)
            ->SetDelay(0.2)
            ->SetEase(engine::Ease::Linear)
            ->SetLoops(-1);
        co_await engine::Wait(0.025);
    }
    co_await engine::Wait(1.0);
    for (auto& card : running_pokers) {
        if (!card) continue;
        auto* c = card.get();
        engine::Tween::Float(
            c, [c] { return c->Alpha(); }, [c](float a) { c->StartAlpha(a); }, 0.f, 0.15);
        co_await engine::Wait(0.05);
    }
    // The last fade takes 0.15 s and has had only 0.05 s so far; this wait lets it finish before
    // the marker goes.
    co_await engine::Wait(0.15);
    if (marker) engine::Destroy(marker.get());
}

}  // namespace cardeloom
