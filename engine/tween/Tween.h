// Tweens: a value driven from where it is to where it should be over a time, with easing, delay, loops,
// ids, callbacks and kill. The factories at the bottom make the tweens the game code asks for.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class Node;
class Sequence;
class Tween;
using TweenPtr = std::shared_ptr<Tween>;
using TweenCallback = std::function<void()>;

// Tolerance of the tween clock, seconds: summed frame steps and float durations land on their ends.
inline constexpr double kTweenEpsilon = 1e-6;

enum class LoopType { Restart, Yoyo };
// Fast turns the shortest way to the end angles; FastBeyond360 turns through every degree from the start
// angles to the end angles, so 180 to 360 keeps turning the same way instead of going back.
enum class RotateMode { Fast, FastBeyond360 };
enum class PathType { Linear, CatmullRom };

// Timing (the same for every tween, top-level or inside a sequence):
//  - A tween first moves in the first tween pass that begins after it was made. One made by a routine or an
//    Update gets that same frame's time, so `Tween::LocalMove(card, home, 0.25); co_await Wait(0.25);` finds
//    the card exactly home when the routine resumes. One made later in a frame, or by a tween's callback,
//    first moves in the next frame. Either way it lands exactly on its end value in the frame its time ends.
//  - Start values are read when the tween starts, after its delay, not when it is created.
//  - When the tween's target is destroyed the tween dies silently: no callback of any kind runs.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    TweenPtr SetEase(Ease ease);
    TweenPtr SetDelay(double seconds);
    TweenPtr SetId(std::string id);
    TweenPtr SetId(int id) { return SetId(std::to_string(id)); }
    // loops < 0 repeats without end (inside a sequence such a tween plays once).
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: the tween runs on unscaled real time and ignores Time::timeScale.
    TweenPtr SetUpdate(bool unscaled_time);
    // The end value is an offset from the start value.
    TweenPtr SetRelative(bool relative = true);
    // Ties the tween's life to this object (factories set their node). Null unties it.
    TweenPtr SetTarget(Object* target);
    TweenPtr OnStart(TweenCallback cb);         // once, when the tween first starts after its delay
    TweenPtr OnUpdate(TweenCallback cb);        // after every change of the value
    TweenPtr OnStepComplete(TweenCallback cb);  // at the end of every loop
    TweenPtr OnComplete(TweenCallback cb);      // when the last loop ends (or Complete is called)
    // Once, when the tween ends for any reason but a lost target; inside a sequence, only when it is killed.
    TweenPtr OnKill(TweenCallback cb);

    // Stops the tween. complete = true first jumps it to its end and runs its completion callback.
    void Kill(bool complete = false);
    // Jumps to the end value and runs the completion callback; an endless tween ends its current loop.
    void Complete();
    void Pause() { paused_ = true; }
    void Play();

    bool IsActive() const { return !killed_ && !completed_ && !TargetLost(); }
    bool IsPlaying() const { return IsActive() && !paused_; }
    bool IsComplete() const { return completed_; }
    bool IsStarted() const { return started_; }
    // Seconds of one loop.
    double Duration() const { return duration_; }
    // Delay plus all loops; an endless tween counts one loop.
    double FullDuration() const;
    int CompletedLoops() const;
    const std::string& Id() const { return id_; }
    bool IsRelative() const { return relative_; }
    // The tied object, null when untied or destroyed.
    Object* Target() const { return target_.get(); }
    // The tied object was destroyed, or is being destroyed at the end of this frame.
    bool TargetLost() const { return has_target_ && (!target_ || target_->IsDestroying()); }
    // True when this tween or, for a sequence, one of its tweens targets obj or carries id.
    virtual bool Targets(const Object* obj) const { return obj && Target() == obj; }
    virtual bool HasId(const std::string& id) const { return !id_.empty() && id_ == id; }

    // Moves the tween's clock by seconds (the manager and sequences call this).
    void Advance(double seconds) { Goto(elapsed_ + seconds); }
    // Puts the clock at seconds since creation, delay included, firing what the way there crosses.
    void Goto(double seconds);
    // Seconds of this tween's clock before it next changes anything (0: it changes now), so the loop can
    // sleep through a delay or a sequence's rest instead of drawing identical frames.
    virtual double QuietFor() const;

    // Factories. Each registers the tween with the manager and ties it to the node.
    static TweenPtr LocalMove(Node* node, Vec3 to, double duration);
    static TweenPtr LocalMoveX(Node* node, float to, double duration);
    static TweenPtr LocalMoveY(Node* node, float to, double duration);
    static TweenPtr Move(Node* node, Vec3 world_to, double duration);
    static TweenPtr AnchorPos(Node* node, Vec2 to, double duration);
    static TweenPtr AnchorPosX(Node* node, float to, double duration);
    static TweenPtr AnchorPosY(Node* node, float to, double duration);
    static TweenPtr SizeDelta(Node* node, Vec2 to, double duration);
    static TweenPtr LocalRotate(Node* node, Vec3 euler_to, double duration, RotateMode mode = RotateMode::Fast);
    static TweenPtr Scale(Node* node, Vec3 to, double duration);
    static TweenPtr Scale(Node* node, float to, double duration);
    // Swings out by punch and back, vibrato swings in all, each backswing elasticity (0..1) of the swing
    // before; ends exactly where it started.
    static TweenPtr PunchPosition(Node* node, Vec3 punch, double duration, int vibrato = 10, float elasticity = 1);
    static TweenPtr PunchScale(Node* node, Vec3 punch, double duration, int vibrato = 10, float elasticity = 1);
    static TweenPtr PunchRotation(Node* node, Vec3 punch, double duration, int vibrato = 10, float elasticity = 1);
    // vibrato random jolts of shrinking size within strength; each turns 180 degrees from the last, give or
    // take randomness degrees. The same seed gives the same jolts; seed 0 takes the next of a fixed series.
    // Ends exactly where it started.
    static TweenPtr ShakePosition(Node* node, double duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                                  uint32_t seed = 0);
    static TweenPtr ShakePosition(Node* node, double duration, float strength = 1, int vibrato = 10,
                                  float randomness = 90, uint32_t seed = 0);  // strength on x and y
    static TweenPtr ShakeRotation(Node* node, double duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                                  uint32_t seed = 0);
    static TweenPtr ShakeRotation(Node* node, double duration, float strength = 90, int vibrato = 10,
                                  float randomness = 90, uint32_t seed = 0);  // strength about the view axis
    // From the node's local position through every point in turn, at constant speed along the path.
    static TweenPtr LocalPath(Node* node, std::vector<Vec3> points, double duration, PathType type = PathType::Linear);
    // The same in world coordinates, from the node's world position.
    static TweenPtr MovePath(Node* node, std::vector<Vec3> points, double duration, PathType type = PathType::Linear);
    // From the node's local position to end along a quadratic Bezier curve bent towards control.
    static TweenPtr LocalBezier(Node* node, Vec3 control, Vec3 end, double duration);

    // Any value reached through a getter and a setter; target (may be null) ties the tween's life.
    static TweenPtr Float(Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                          double duration);
    static TweenPtr ColorTo(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                            double duration);

protected:
    Tween() = default;
    // Reads the start values; called once, when the tween first starts.
    virtual void Begin() {}
    // Shows progress p of one loop, already eased (0 and 1 exactly at the ends; may overshoot in between).
    virtual void Apply(float p) = 0;
    // A restarting loop begins again from its start.
    virtual void Rewind() {}
    void SetDuration(double seconds) { duration_ = seconds < 0 ? 0 : seconds; }
    // Fires a callback unless the tween died meanwhile; false when it is dead afterwards.
    bool Fire(const TweenCallback& cb);
    void Finish();

private:
    friend class Sequence;
    friend class TweenManager;
    void ApplyLoop(int loop, double in_loop);
    bool Alive();

    double duration_ = 0;  // seconds of one loop
    double delay_ = 0;
    double elapsed_ = 0;  // seconds since creation, delay included
    int loops_ = 1;
    LoopType loop_type_ = LoopType::Restart;
    Ease ease_ = kDefaultEase;
    std::string id_;
    Handle<Object> target_;
    bool has_target_ = false;
    bool unscaled_ = false;
    bool relative_ = false;
    bool paused_ = false;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool kill_notified_ = false;
    int loop_ = 0;             // loop being played
    uint64_t generation_ = 0;  // bumped by every move and kill, so a callback's changes stop the caller
    uint64_t made_in_frame_ = 0;
    Sequence* parent_ = nullptr;
    TweenCallback on_start_, on_update_, on_step_, on_complete_, on_kill_;
};

}  // namespace engine
