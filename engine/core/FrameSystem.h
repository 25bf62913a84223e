#pragma once

namespace engine {

// An engine layer that takes part in the frame (input, physics, tweens). The
// core knows only these hooks, never the layers behind them.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // Before any component step of the frame: input is dispatched here.
    virtual void OnFrameStart() {}
    // After the components' physics steps, once per fixed step.
    virtual void OnPhysicsStep(float /*step*/) {}
    // After the per-frame steps and the routines.
    virtual void OnLateFrame() {}
};

}  // namespace engine
