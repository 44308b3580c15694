// The one concrete tween: a value of type T read and written through functions, moved along a curve.
#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/Tween.h"

namespace engine {

inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    // Value at eased progress p between the start value and the end value. Null: straight interpolation.
    using Curve = std::function<T(const T& start, const T& end, float p)>;
    // Runs once at the start, after the start value is read; may adjust both ends (shortest turn, paths).
    using Prepare = std::function<void(T& start, T& end, bool relative)>;

    static std::shared_ptr<ValueTween> Make(Object* target, Getter get, Setter set, T to, double duration,
                                            Curve curve = nullptr, Prepare prepare = nullptr) {
        std::shared_ptr<ValueTween> t(
            new ValueTween(std::move(get), std::move(set), to, std::move(curve), std::move(prepare)));
        t->SetDuration(duration);
        t->SetTarget(target);
        return t;
    }

    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }

protected:
    void Begin() override {
        start_ = get_ ? get_() : T{};
        end_ = IsRelative() ? start_ + to_ : to_;
        if (prepare_) prepare_(start_, end_, IsRelative());
    }
    void Apply(float p) override {
        if (!set_) return;
        if (curve_) set_(curve_(start_, end_, p));
        // The ends are written as given so that a finished tween sits exactly on its value.
        else if (p == 0) set_(start_);
        else if (p == 1) set_(end_);
        else set_(Lerp(start_, end_, p));
    }

private:
    ValueTween(Getter get, Setter set, T to, Curve curve, Prepare prepare)
        : get_(std::move(get)), set_(std::move(set)), curve_(std::move(curve)), prepare_(std::move(prepare)), to_(to) {}

    Getter get_;
    Setter set_;
    Curve curve_;
    Prepare prepare_;
    T to_{}, start_{}, end_{};
};

}  // namespace engine
