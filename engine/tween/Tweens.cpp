/*
 * Keeps one context's tweens in a list and steps them once per late frame. Start launches a tween
 * and lists it only if it is still unfinished; OnLateFrame advances the listed ones, calls
 * completions and removes what has ended. Cancelling only marks a tween, and removal waits for the
 * end of the step, so a completion may cancel tweens while the list is being walked.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Scrambled digits are decoration: a fixed seed keeps runs repeatable without
// drawing from the game's random source.
constexpr uint32_t ScrambleSeed = 0x5eed7;

// A tween with nothing to animate: it only waits and completes.
class WaitTween final : public Tween {
public:
    using Tween::Tween;

protected:
    void Apply(float) override {}
    void End() override {}
};

}  // namespace

Tweens& Tweens::Of(Context& context) {
    if (Tweens* existing = context.services().Find<Tweens>()) return *existing;
    return context.services().Emplace<Tweens>(context);
}

// Registration lasts from constructor to destructor, and the context is held by reference, so it
// must outlive the runner.
Tweens::Tweens(Context& context) : _context(context), _random(ScrambleSeed) { _context.AddSystem(*this); }

Tweens::~Tweens() { _context.RemoveSystem(*this); }

TweenHandle Tweens::Start(std::shared_ptr<Tween> tween) {
    if (!tween || !tween->Target().Alive()) return {};
    tween->Launch(_context.time().FrameCount());
    if (tween->Completed()) {
        // Writing the end value runs the caller's setter, which may have destroyed the target, so
        // its life is checked again.
        if (tween->Target().Alive())
            if (auto complete = tween->TakeCompletion()) complete();
        return {};
    }
    if (!tween->Active()) return {};
    _tweens.push_back(tween);
    return TweenHandle(tween);
}

TweenHandle Tweens::Text(TweenTarget target, std::function<std::string()> get,
                         std::function<void(const std::string&)> set, std::string end, float duration,
                         TextTweenStyle style, TweenOptions options) {
    return Start(std::make_shared<TextTween>(std::move(target), std::move(get), std::move(set), std::move(end),
                                             duration, style, _random, std::move(options)));
}

TweenHandle Tweens::DelayedCall(TweenTarget target, float delay, std::function<void()> call) {
    // With duration 0 the tween completes on the frame its delay runs out: 0.5 s at 60 frames a
    // second is the 30th frame. A delay of 0 or less runs `call` before this returns, with an
    // inactive handle.
    return Start(std::make_shared<WaitTween>(std::move(target), 0.f,
                                             TweenOptions{.ease = Ease::Linear, .delay = delay,
                                                          .onComplete = std::move(call)}));
}

int Tweens::Kill(const TweenTarget& target) {
    int killed = 0;
    for (const auto& tween : _tweens) {
        // Ended tweens stay listed until the step is over; testing Active keeps them out of the
        // count.
        if (tween->Active() && tween->Target() == target) {
            tween->Kill();
            ++killed;
        }
    }
    return killed;
}

void Tweens::KillAll() {
    for (const auto& tween : _tweens) tween->Kill();
}

bool Tweens::IsTweening(const TweenTarget& target) const {
    return std::any_of(_tweens.begin(), _tweens.end(), [&](const auto& tween) {
        // A tween whose target was destroyed stays Active until the next step drops it, hence the
        // second test.
        return tween->Active() && tween->Target().Alive() && tween->Target() == target;
    });
}

size_t Tweens::ActiveCount() const {
    return static_cast<size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& tween) {
        return tween->Active() && tween->Target().Alive();
    }));
}

void Tweens::OnLateFrame() {
    const int64_t frame = _context.time().FrameCount();
    const double delta = _context.time().DeltaTime();
    // Tweens started from here on (by completions) wait for the next frame.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy: a completion may start tweens and grow the list.
        const std::shared_ptr<Tween> tween = _tweens[i];
        if (!tween->Active() || tween->_launchFrame == frame) continue;
        if (!tween->Target().Alive()) {
            tween->Drop();
            continue;
        }
        // Placed after the life test, so tweens of destroyed targets are dropped even while game
        // time stands still.
        if (delta <= 0.0) continue;
        tween->Advance(delta);
        if (tween->Completed() && tween->Target().Alive())
            if (auto complete = tween->TakeCompletion()) complete();
    }
    std::erase_if(_tweens, [](const auto& tween) { return !tween->Active(); });
}

}  // namespace engine
