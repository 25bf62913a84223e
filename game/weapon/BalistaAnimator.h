#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class SkinnedMeshRenderer;
}

// A ballista body's volley: the bow snaps open and draws back over the
// reload delay, and the body jolts with the recoil.
class BalistaAnimator : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<BalistaAnimator>& t);

    void Shoot(float shootDelay);

protected:
    void OnCreate() override;

private:
    // Taken at creation: the body's own mesh, or the model hung under it.
    engine::Ref<engine::SkinnedMeshRenderer> _meshRenderer;
    // Fixed.
    const int _punchVibrato = 10;
    const float _punchDuration = 0.1f;
    const float _punchElasticity = 10.f;
    const float _minBlendShapeWeight = 0.f;
    const float _maxBlendShapeWeight = 100.f;
    // Run-time: where every recoil starts from, and the one still shaking.
    glm::vec3 _restPosition{0.f};
    engine::TweenHandle _punch;
};
