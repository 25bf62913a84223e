#pragma once
#include <cstdint>

namespace engine {

class Trace;

// The clock of one run. The frame time is an input of each frame; game time is
// that time multiplied by the time scale, so a scale of 0 freezes everything
// that counts game time (routines, tweens, physics steps).
class Time {
public:
    static constexpr float FixedStep = 0.02f;

    // Seconds of game time in this step: the frame's scaled time, or the fixed
    // step while physics steps run.
    float DeltaTime() const { return _inPhysicsStep ? FixedStep : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float FixedDeltaTime() const { return FixedStep; }
    float TimeScale() const { return _timeScale; }
    double GameTime() const { return _gameTime; }
    double UnscaledTime() const { return _unscaledTime; }
    int64_t FrameCount() const { return _frameCount; }
    bool InPhysicsStep() const { return _inPhysicsStep; }

    void SetTimeScale(float scale);

private:
    friend class Context;
    void BeginFrame(float unscaledDelta);
    explicit Time(Trace& trace) : _trace(trace) {}

    Trace& _trace;
    float _deltaTime = 0.f;
    float _unscaledDeltaTime = 0.f;
    float _timeScale = 1.f;
    double _gameTime = 0.0;
    double _unscaledTime = 0.0;
    double _physicsAccumulator = 0.0;
    int64_t _frameCount = 0;
    bool _inPhysicsStep = false;
};

}  // namespace engine
