// The per-frame pass over running tweens, and finding them by id or target.
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Pacing.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"

namespace engine {

namespace {
// A wait shorter than about two frames is not worth a sleep.
constexpr double kMinQuiet = 0.04;
}  // namespace

TweenManager& TweenManager::Get() {
    static TweenManager instance;
    return instance;
}

void TweenManager::Add(TweenPtr tween) {
    if (!tween) return;
    tween->made_in_frame_ = Time::frameCount();
    tweens_.push_back(std::move(tween));
    // Something will move: the loop must not fall asleep before the next frame.
    Pacing::RequestFrames();
}

void TweenManager::Update() { Update(Time::deltaTime(), Time::unscaledDeltaTime()); }

void TweenManager::Update(double new_step) { Update(Time::deltaTime(), Time::unscaledDeltaTime(), new_step); }

void TweenManager::Update(double delta, double unscaled_delta, double new_step) {
    const uint64_t frame = Time::frameCount();
    ++updating_;
    // Only the tweens there at the start of the pass: those that callbacks make meanwhile are appended and
    // wait for the next pass.
    size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenPtr t = tweens_[i];
        if (t->parent_ || !t->IsPlaying()) continue;
        double step = t->unscaled_ ? unscaled_delta : delta;
        t->Advance(t->made_in_frame_ == frame ? std::min(step, new_step) : step);
    }
    --updating_;
    Prune();
    // Frames at the target rate while anything moves; paused tweens alone let the loop sleep, and tweens that
    // all wait (a delay, a rest between beats of an endless pulse) let it sleep until the first wait ends.
    double quiet = QuietFor();
    if (quiet < kMinQuiet) Pacing::RequestFrames();
    else if (std::isfinite(quiet)) Pacing::RequestWakeIn(quiet);
}

double TweenManager::QuietFor() const {
    double quiet = std::numeric_limits<double>::infinity();
    for (auto& t : tweens_) {
        if (t->parent_ || !t->IsPlaying()) continue;
        double q = t->QuietFor();
        if (!t->unscaled_) {
            double scale = Time::timeScale();
            q = scale > 0 ? q / scale : 0;  // frozen game time: keep the old behaviour of asking for frames
        }
        quiet = std::min(quiet, q);
        if (quiet <= 0) return 0;
    }
    return quiet;
}

void TweenManager::Prune() {
    if (updating_ > 0) return;
    std::erase_if(tweens_, [](const TweenPtr& t) { return t->parent_ || !t->Alive() || t->completed_; });
}

int TweenManager::KillWhere(const std::function<bool(const Tween&)>& match, bool complete) {
    int n = 0;
    // A copy: kill callbacks may add or kill tweens.
    std::vector<TweenPtr> all = tweens_;
    for (auto& t : all) {
        if (t->parent_ || !t->IsActive()) continue;
        if (match(*t)) {
            t->Kill(complete);
            ++n;
        } else if (auto* s = dynamic_cast<Sequence*>(t.get())) {
            n += s->KillInside(match, complete);
        }
    }
    Prune();
    return n;
}

int TweenManager::Kill(const std::string& id, bool complete) {
    if (id.empty()) return 0;
    return KillWhere([&id](const Tween& t) { return t.Id() == id; }, complete);
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return KillWhere([target](const Tween& t) { return t.Target() == target; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const Tween&) { return true; }, complete);
}

bool TweenManager::IsTweening(const Object* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [target](const TweenPtr& t) { return !t->parent_ && t->IsActive() && t->Targets(target); });
}

bool TweenManager::IsTweening(const std::string& id) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&id](const TweenPtr& t) { return !t->parent_ && t->IsActive() && t->HasId(id); });
}

size_t TweenManager::PlayingCount() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) { return !t->parent_ && t->IsPlaying(); }));
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) { return !t->parent_ && t->IsActive(); }));
}

}  // namespace engine
