/*
 * Advances scaled and unscaled time together once per frame.
 */
#include "engine/core/Time.h"

#include "engine/core/Trace.h"

namespace engine {

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0.f)) return;  // negative or NaN: keep the current scale
    // Setting the same scale again emits no trace event.
    if (scale == _timeScale) return;
    _timeScale = scale;
    if (_trace.Enabled()) _trace.Emit("Time.Scale", nullptr, nlohmann::json::array({scale}));
}

void Time::BeginFrame(float unscaledDelta) {
    ++_frameCount;
    _unscaledDeltaTime = unscaledDelta;
    // The scale is applied here, so a change during a frame first shows in the next frame's delta.
    _deltaTime = unscaledDelta * _timeScale;
    _gameTime += _deltaTime;
    _unscaledTime += unscaledDelta;
    _physicsAccumulator += _deltaTime;
}

}  // namespace engine
