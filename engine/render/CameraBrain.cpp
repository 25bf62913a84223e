#include "engine/render/CameraBrain.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

namespace {
float EaseInOut(float t) { return t * t * (3.f - 2.f * t); }
}  // namespace

float CameraBrain::BlendProgress() const {
    if (!_blending || _blendDuration <= 0.f) return 1.f;
    return std::clamp(_blendElapsed / _blendDuration, 0.f, 1.f);
}

void CameraBrain::Advance() {
    Advance(_useUnscaledTime ? context().time().UnscaledDeltaTime() : context().time().DeltaTime());
}

void CameraBrain::Advance(float seconds) {
    VirtualCamera* next = RenderRegistry::Of(context()).LiveVirtualCamera();
    if (next != _live.Get()) {
        // A blend counts the frame of the switch; a first camera, a cut, or
        // the way back to no camera at all shows at once.
        if (next && _hadLive && _defaultBlend > 0.f) {
            _blendFrom = CurrentPose();
            _blending = true;
            _blendElapsed = 0.f;
            _blendDuration = _defaultBlend;
        } else {
            _blending = false;
        }
        _live.Reset(next);
        if (next) _hadLive = true;
    }
    VirtualCamera* live = _live.Get();
    if (!live) return;
    CameraPose target = live->Pose();
    if (_blending) {
        _blendElapsed += seconds > 0.f ? seconds : 0.f;
        if (_blendElapsed >= _blendDuration) {
            _blending = false;
        } else {
            target = CameraPose::Lerp(_blendFrom, target, EaseInOut(_blendElapsed / _blendDuration));
        }
    }
    Apply(target);
}

void CameraBrain::OnEnable() {
    RenderRegistry::Of(context()).Add(*this);
    // Show the live camera at once rather than blend in from wherever the
    // camera object was laid out.
    _hadLive = false;
    _live.Reset(static_cast<VirtualCamera*>(nullptr));
    Advance(0.f);
}

void CameraBrain::OnDisable() { RenderRegistry::Of(context()).Remove(*this); }

CameraPose CameraBrain::CurrentPose() const {
    CameraPose pose;
    pose.position = transform().Position();
    pose.rotation = transform().Rotation();
    if (const Camera* camera = GetComponent<Camera>()) pose.fieldOfView = camera->FieldOfView();
    return pose;
}

void CameraBrain::Apply(const CameraPose& pose) {
    transform().SetPositionAndRotation(pose.position, pose.rotation);
    if (Camera* camera = GetComponent<Camera>()) camera->SetFieldOfView(pose.fieldOfView);
}

}  // namespace engine
