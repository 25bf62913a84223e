#pragma once
#include <functional>
#include <utility>

#include "engine/tween/Tween.h"

namespace engine {

// How far a punch stands from rest at progress t, as a multiple of its
// strength: a damped oscillation of `vibrato` full swings (at least one),
//     offset(t) = (1 - t) · s(t),  s(t) = sin(2·pi·vibrato·t),
// where the backward half of each swing (s < 0) is scaled by the elasticity,
// clamped to [0, 1]: 0 never passes behind rest, 1 swings back as far as
// forward. It is 0 at both ends.
float PunchOffset(float t, int vibrato, float elasticity);

// A punch of a float or a 3D vector: the value is driven away from its rest
// value (read when the punch starts) by `strength` and shaken back, ending
// exactly at rest. The curve reshapes the punch's time.
template <class T>
class PunchTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    PunchTween(TweenTarget target, Getter get, Setter set, const T& strength, float duration, int vibrato,
               float elasticity, TweenOptions options)
        : Tween(std::move(target), duration, std::move(options)), _get(std::move(get)), _set(std::move(set)),
          _strength(strength), _vibrato(vibrato), _elasticity(elasticity) {}

protected:
    void Begin() override { _rest = _get(); }
    void Apply(float eased) override { _set(_rest + _strength * PunchOffset(eased, _vibrato, _elasticity)); }
    void End() override { _set(_rest); }

private:
    Getter _get;
    Setter _set;
    T _strength;
    int _vibrato;
    float _elasticity;
    T _rest{};
};

}  // namespace engine
