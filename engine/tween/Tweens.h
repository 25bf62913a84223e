#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Random.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/TextTween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/ValueTween.h"

namespace engine {

// The tween runner of a context: a service and a frame system whose late
// step advances every tween by the frame's scaled game time, so tweens stand
// still while the time scale is 0.
//
// Order: tweens advance in the order they were started. A tween started
// during a frame (in a component step, a routine or another tween's
// completion) first advances on the next frame, as a routine's wait does, so
// a tween of 1 s started on frame N ends on frame N + 60 at 60 frames a
// second. A tween with neither duration nor delay writes its end value and
// completes inside the call that starts it.
//
// A tween ends in one of three ways: it completes (end value written, then
// its completion called), it is cancelled (Kill: the value stays where it is,
// no completion), or its target is destroyed (nothing more is written or
// called).
class Tweens final : public FrameSystem {
public:
    // The runner of `context`, made and registered on first use.
    static Tweens& Of(Context& context);

    explicit Tweens(Context& context);
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Runs a tween made by the caller.
    TweenHandle Start(std::shared_ptr<Tween> tween);

    // From the value the getter gives when the tween starts to `end`.
    template <class T>
    TweenHandle To(TweenTarget target, std::type_identity_t<std::function<T()>> get,
                   std::type_identity_t<std::function<void(const T&)>> set, const T& end, float duration,
                   TweenOptions options = {}) {
        return Start(std::make_shared<ValueTween<T>>(std::move(target), std::move(get), std::move(set), end,
                                                     duration, std::move(options)));
    }

    // From a given start to `end`, for values nobody can read back.
    template <class T>
    TweenHandle FromTo(TweenTarget target, const T& start, const T& end,
                       std::type_identity_t<std::function<void(const T&)>> set, float duration,
                       TweenOptions options = {}) {
        return Start(std::make_shared<ValueTween<T>>(std::move(target), start, std::move(set), end, duration,
                                                     std::move(options)));
    }

    // Shakes a float or 3D vector around the value it has when the punch
    // starts (see PunchOffset) and returns it there.
    template <class T>
    TweenHandle Punch(TweenTarget target, std::type_identity_t<std::function<T()>> get,
                      std::type_identity_t<std::function<void(const T&)>> set, const T& strength, float duration,
                      int vibrato, float elasticity, TweenOptions options = {}) {
        return Start(std::make_shared<PunchTween<T>>(std::move(target), std::move(get), std::move(set), strength,
                                                     duration, vibrato, elasticity, std::move(options)));
    }

    // Reveals `end` character by character (see TextTween).
    TweenHandle Text(TweenTarget target, std::function<std::string()> get,
                     std::function<void(const std::string&)> set, std::string end, float duration,
                     TextTweenStyle style = {}, TweenOptions options = {});

    // Calls `call` after `delay` seconds of game time, unless the target is
    // destroyed or its tweens are cancelled first.
    TweenHandle DelayedCall(TweenTarget target, float delay, std::function<void()> call);

    // Cancels the tweens of `target` where they stand, without completing
    // them; returns how many were running or waiting.
    int Kill(const TweenTarget& target);
    void KillAll();
    bool IsTweening(const TweenTarget& target) const;
    // Tweens running or waiting for their delay.
    size_t ActiveCount() const;

    // The source of scrambled digits, apart from the game's own draws.
    Random& random() { return _random; }

    void OnLateFrame() override;

private:
    Context& _context;
    std::vector<std::shared_ptr<Tween>> _tweens;
    Random _random;
};

}  // namespace engine
