#pragma once

#include "engine/core/Component.h"
#include "engine/render/CameraPose.h"

namespace engine {

class VirtualCamera;

// Drives the camera on its own object from the live virtual camera (see
// RenderRegistry::LiveVirtualCamera): it writes the camera object's world
// position and rotation and the camera's field of view.
//
// When the live virtual camera changes, the brain blends from what the camera
// showed to the new virtual camera's (moving) pose over the blend time, with
// an ease in and out; a blend time of 0 cuts. A switch during a blend starts
// a new blend from the pose the camera had reached. The first virtual camera
// it sees is cut to. Blends run in scaled game time, so they stand still
// while the game is paused, unless told to use unscaled time. With no live
// virtual camera the camera stays where it is.
//
// The brain moves the camera after every frame's steps, routines and tweens
// (a late step of the render registry), and cuts at once when enabled.
class CameraBrain : public Component {
public:
    // Designer-set.
    float DefaultBlend() const { return _defaultBlend; }
    void SetDefaultBlend(float seconds) { _defaultBlend = seconds; }
    bool UseUnscaledTime() const { return _useUnscaledTime; }
    void SetUseUnscaledTime(bool unscaled) { _useUnscaledTime = unscaled; }

    // The virtual camera shown (or blended to); null before there was one.
    VirtualCamera* ActiveVirtualCamera() const { return _live.Get(); }
    bool IsBlending() const { return _blending; }
    // 0..1 through the blend in progress; 1 when not blending.
    float BlendProgress() const;

    // One late step of `seconds` of the brain's time: follows a switch of the
    // live virtual camera and moves the camera. Called by the render registry.
    void Advance();
    void Advance(float seconds);

    template <class B>
    static void Describe(B& b) {
        b.Field("defaultBlend", &CameraBrain::_defaultBlend);
        b.Field("useUnscaledTime", &CameraBrain::_useUnscaledTime);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    CameraPose CurrentPose() const;
    void Apply(const CameraPose& pose);

    // Designer-set.
    float _defaultBlend = 0.5f;
    bool _useUnscaledTime = false;

    // Run-time state.
    Ref<VirtualCamera> _live;
    bool _hadLive = false;
    bool _blending = false;
    float _blendElapsed = 0.f;
    float _blendDuration = 0.f;
    CameraPose _blendFrom;
};

}  // namespace engine
