#include "app/platform/FrameLoop.h"

#include <algorithm>

#include "app/GameSession.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/EventSystem.h"

FrameLoop::FrameLoop(Platform& platform, GameSession& session) : _platform(platform), _session(session) {}

void FrameLoop::Run() {
    while (Step()) {
    }
}

bool FrameLoop::Step() {
    _events.clear();
    _platform.PollEvents(_events);
    if (_platform.QuitRequested()) return false;
    if (_platform.Suspended()) {
        // Input while hidden is dropped: nobody saw what it was aimed at.
        _lastClock.reset();
        _platform.WaitEvents();
        return !_platform.QuitRequested();
    }

    engine::Context& context = _session.context();
    const glm::ivec2 size = _screenSize ? *_screenSize : _platform.ScreenSize();
    engine::CanvasRegistry::Of(context).SetScreenSize(glm::vec2(size));

    const float dt = NextFrameTime();
    if (_beforeFrame && !_beforeFrame(context.time().UnscaledTime(), dt)) return false;

    auto& events = engine::EventSystem::Of(context);
    for (const PointerEvent& e : _events) {
        if (e.kind == PointerEvent::Kind::Press)
            events.QueuePress(e.screenPoint, e.pointerId);
        else
            events.QueueRelease(e.screenPoint, e.pointerId);
    }

    _session.Frame(dt);
    ++_frames;
    if (_draw) _draw(size);
    if (_present) _platform.Present();
    return true;
}

float FrameLoop::NextFrameTime() {
    if (_fixedDt) return *_fixedDt;
    const double now = _platform.Now();
    const float dt = _lastClock ? static_cast<float>(now - *_lastClock) : NominalFrameTime;
    _lastClock = now;
    return std::clamp(dt, 0.f, MaxFrameTime);
}
