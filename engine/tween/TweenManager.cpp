// The per-frame pass over running tweens, and finding them by id or target.
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Pacing.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"

namespace engine {

TweenManager& TweenManager::Get() {
    static TweenManager instance;
    return instance;
}

void TweenManager::Add(TweenPtr tween) {
    if (!tween) return;
    tweens_.push_back(std::move(tween));
    // Something will move: the loop must not fall asleep before the next frame.
    Pacing::RequestFrames();
}

void TweenManager::Update() { Update(Time::deltaTime(), Time::unscaledDeltaTime()); }

void TweenManager::Update(double delta, double unscaled_delta) {
    ++updating_;
    // Only the tweens there at the start of the pass: those that callbacks make meanwhile are appended and
    // wait for the next pass.
    size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenPtr t = tweens_[i];
        if (t->parent_ || !t->IsPlaying()) continue;
        t->Advance(t->unscaled_ ? unscaled_delta : delta);
    }
    --updating_;
    Prune();
    // Frames at the target rate while anything plays; paused tweens alone let the loop sleep.
    if (PlayingCount() > 0) Pacing::RequestFrames();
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
    return KillWhere([&id](const Tween& t) { return t.id() == id; }, complete);
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return KillWhere([target](const Tween& t) { return t.target() == target; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const Tween&) { return true; }, complete);
}

bool TweenManager::IsTweening(const Object* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [target](const TweenPtr& t) {
        return !t->parent_ && t->IsActive() && t->Targets(target);
    });
}

bool TweenManager::IsTweening(const std::string& id) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&id](const TweenPtr& t) {
        return !t->parent_ && t->IsActive() && t->HasId(id);
    });
}

size_t TweenManager::PlayingCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) {
        return !t->parent_ && t->IsPlaying();
    }));
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) {
        return !t->parent_ && t->IsActive();
    }));
}

}  // namespace engine
