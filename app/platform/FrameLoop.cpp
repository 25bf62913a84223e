#include "app/platform/FrameLoop.h"

#include <algorithm>
#include <cmath>

#include "app/GameSession.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"

FrameLoop::FrameLoop(Platform& platform, GameSession& session, float frameTime)
    : _platform(platform), _session(session), _frameTime(frameTime) {}

void FrameLoop::Run() {
    while (Step()) {
    }
}

bool FrameLoop::Step() {
    _platform.PollEvents(_events);
    if (_platform.QuitRequested()) return false;
    if (_platform.TakeFocusLoss()) _session.Blur();
    if (_platform.Suspended()) {
        // Input while hidden is dropped: nobody saw what it was aimed at.
        _events.clear();
        _lastClock.reset();
        _owed = 0.0;
        _platform.WaitEvents();
        return !_platform.QuitRequested();
    }

    const glm::ivec2 size = _screenSize ? *_screenSize : _platform.ScreenSize();
    _session.SetScreenSize(glm::vec2(size));

    for (int frames = FramesDue(); frames > 0; --frames) {
        if (_beforeFrame && !_beforeFrame(_session.RunTime(), _frameTime)) return false;
        // Input goes into the first frame after it; a step with no frame due
        // keeps it for the next.
        DeliverPointerEvents();
        _session.Frame(_frameTime);
        ++_frames;
    }
    if (_draw) _draw(size);
    if (_present) _platform.Present();
    return true;
}

int FrameLoop::FramesDue() {
    if (_oneFramePerStep) return 1;
    const double now = _platform.Now();
    // The first step, and the first after a suspension, have no measured
    // length: they run one frame.
    _owed += _lastClock ? std::clamp(now - *_lastClock, 0.0, MaxStepTime) : _frameTime;
    _lastClock = now;
    // A clock reading a hair short of a whole frame counts as one.
    const int frames = static_cast<int>(std::floor(_owed / _frameTime + 1e-4));
    _owed = std::max(0.0, _owed - frames * static_cast<double>(_frameTime));
    return frames;
}

void FrameLoop::DeliverPointerEvents() {
    // A finger's point to the nearest whole canvas pixel: a record writes it
    // as it is given to the game, so a replay gives the same.
    const auto canvases = engine::CanvasRegistry::Of(_session.context()).SortedCanvases();
    for (const PointerEvent& e : _events) {
        glm::vec2 point = e.screenPoint;
        if (!canvases.empty()) point = glm::round(canvases.back()->ScreenToCanvas(point));
        if (e.kind == PointerEvent::Kind::Press)
            _session.Press(point.x, point.y, e.pointerId);
        else
            _session.Release(point.x, point.y, e.pointerId);
    }
    _events.clear();
}
