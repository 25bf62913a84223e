#include "game/weapon/BalistaAnimator.h"

#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr int BowShape = 0;
}

void BalistaAnimator::Describe(engine::data::TypeBuilder<BalistaAnimator>&) {}

void BalistaAnimator::OnCreate() {
    _meshRenderer = GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    _restPosition = transform().LocalPosition();
}

void BalistaAnimator::Shoot(float shootDelay) {
    if (auto* renderer = _meshRenderer.Get()) {
        renderer->SetBlendShapeWeight(BowShape, _maxBlendShapeWeight);
        engine::Tweens::Of(context()).FromTo<float>(
            *renderer, _maxBlendShapeWeight, _minBlendShapeWeight,
            [renderer](const float& w) { renderer->SetBlendShapeWeight(BowShape, w); }, shootDelay,
            {.ease = engine::Ease::InOutCirc});
    }
    // A reload shorter than the recoil would start the next punch from a
    // displaced body and let it drift: every recoil starts from rest.
    _punch.Kill();
    transform().SetLocalPosition(_restPosition);
    _punch = engine::PunchLocalPosition(transform(), glm::vec3(0.f, 0.f, 1.f), _punchDuration, _punchVibrato,
                                        _punchElasticity);
}
