#pragma once
#include <memory>
#include <utility>

#include "engine/tween/Tween.h"

namespace engine {

// The caller's hold on one tween. It does not keep the tween alive: once the
// tween has ended or been cancelled the handle reads as inactive.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : _tween(std::move(tween)) {}

    bool Active() const {
        const auto t = _tween.lock();
        return t && t->Active();
    }
    // Stops the tween where it is, without completing it.
    void Kill() const {
        if (const auto t = _tween.lock()) t->Kill();
    }

private:
    std::weak_ptr<Tween> _tween;
};

}  // namespace engine
