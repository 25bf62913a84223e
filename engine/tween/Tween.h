#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/TweenOptions.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

// One running animation of a value, advanced by the runner (Tweens) in scaled
// game time. Subclasses say how the value is read and written; this base
// keeps the timing: the delay, the duration, the curve, the completion.
//
// The start value is read when the tween starts: at once when it has no
// delay, otherwise on the frame its delay runs out. The value is written only
// while the target lives.
class Tween {
public:
    Tween(TweenTarget target, float duration, TweenOptions options);
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    const TweenTarget& Target() const { return _target; }
    float Duration() const { return _duration; }
    Ease Curve() const { return _options.ease; }
    // Waiting for its delay or running, and not cancelled.
    bool Active() const { return _state == State::Waiting || _state == State::Running; }
    bool Completed() const { return _state == State::Completed; }
    // Stops the tween where it is, without completing it.
    void Kill();

protected:
    // Reads the start value.
    virtual void Begin() {}
    // Writes the value for the curve's output `eased` (0 at the start, 1 at
    // the end; beyond both for curves that overshoot).
    virtual void Apply(float eased) = 0;
    // Writes the end value exactly.
    virtual void End() = 0;

private:
    friend class Tweens;
    enum class State { Waiting, Running, Completed, Killed, Dropped };

    // Called by the runner when the tween is added and on each later frame.
    void Launch(int64_t frame);
    void Advance(double seconds);
    void Drop() { _state = State::Dropped; }
    void StartRunning();
    std::function<void()> TakeCompletion() { return std::move(_options.onComplete); }

    TweenTarget _target;
    float _duration;
    TweenOptions _options;
    State _state = State::Waiting;
    double _elapsed = 0.0;
    int64_t _launchFrame = 0;
};

}  // namespace engine
