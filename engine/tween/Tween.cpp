#include "engine/tween/Tween.h"

#include <utility>

namespace engine {

namespace {
// Frame times summed in floating point: a 1 s tween at 60 frames a second
// must end on its 60th frame, as a routine's wait does.
constexpr double TimeEpsilon = 1e-6;
}  // namespace

Tween::Tween(TweenTarget target, float duration, TweenOptions options)
    : _target(std::move(target)),
      _duration(duration > 0.f ? duration : 0.f),
      _options(std::move(options)) {
    if (!(_options.delay > 0.f)) _options.delay = 0.f;
}

void Tween::Kill() {
    if (Active()) _state = State::Killed;
}

void Tween::Launch(int64_t frame) {
    _launchFrame = frame;
    if (_options.delay <= 0.f) StartRunning();
}

void Tween::StartRunning() {
    _state = State::Running;
    Begin();
    if (_state == State::Running && _duration <= 0.f) {
        End();
        if (_state == State::Running) _state = State::Completed;
    }
}

void Tween::Advance(double seconds) {
    _elapsed += seconds;
    if (_state == State::Waiting) {
        if (_elapsed + TimeEpsilon < _options.delay) return;
        StartRunning();
        if (_state != State::Running) return;
    }
    const double run = _elapsed - _options.delay;
    if (run + TimeEpsilon >= _duration) {
        End();
        if (_state == State::Running) _state = State::Completed;
        return;
    }
    Apply(Evaluate(_options.ease, static_cast<float>(run / _duration)));
}

}  // namespace engine
