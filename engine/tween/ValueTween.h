#pragma once
#include <functional>
#include <utility>

#include "engine/tween/Interpolate.h"
#include "engine/tween/Tween.h"

namespace engine {

// A tween of one value (float, 2D/3D vector, RGBA colour or rotation) from its
// start to `end`. The start comes from the getter when the tween starts, or is
// given outright.
template <class T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(TweenTarget target, Getter get, Setter set, const T& end, float duration, TweenOptions options)
        : Tween(std::move(target), duration, std::move(options)), _get(std::move(get)), _set(std::move(set)),
          _end(end) {}

    ValueTween(TweenTarget target, const T& start, Setter set, const T& end, float duration, TweenOptions options)
        : Tween(std::move(target), duration, std::move(options)), _set(std::move(set)), _start(start), _end(end) {}

protected:
    void Begin() override {
        if (_get) _start = _get();
    }
    void Apply(float eased) override { _set(Interpolate(_start, _end, eased)); }
    void End() override { _set(_end); }

private:
    Getter _get;
    Setter _set;
    T _start{};
    T _end;
};

}  // namespace engine
