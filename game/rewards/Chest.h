#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/TypeRegistry.h"
#include "game/shared/CustomEvent.h"

namespace engine {
class ParticleSystem;
class SkinnedMeshRenderer;
}

// The level's one chest. Enabled where an enemy died, it springs up turning
// a full circle, opens its lid and raises ChestOpen; once a power-up is
// picked it closes, shrinks away and switches itself off until next time.
class Chest : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<Chest>& t);

    glm::vec3 BodyScale() const { return glm::vec3(1.f) * _showScale; }

    // Bus listener of PowerUpSelected; the payload is ignored.
    void PowerUpSelected(const EventParams* payload);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowChest();
    void OpenChest();
    engine::Routine ChestOpened();
    void ClosetChest();
    void HideChest();
    void TweenLid(float weight, std::function<void()> then);

    // Designer-set.
    engine::Ref<engine::GameObject> _body;
    engine::Ref<engine::SkinnedMeshRenderer> _meshRenderer;
    engine::Ref<engine::ParticleSystem> _showEffect;
    engine::Ref<engine::ParticleSystem> _openEffect;
    engine::Ref<engine::ParticleSystem> _hideEffect;
    float _showScale = 0.3f;
    // Fixed.
    const int _vibratoPunch = 1;
    const float _hideDuration = 0.5f;
    const float _showDuration = 0.4f;
    const float _openDuration = 0.2f;
    const float _elasticityPunch = 2.f;
    const float _timeBeforePowerUps = 0.3f;
    const float _minBlendShapeWeight = 0.f;
    const float _maxBlendShapeWeight = 100.f;
    // Found at creation.
    glm::vec3 _bodyDefaultScale{1.f};
    // Fixed.
    const glm::vec3 _rotateVector{0.f, 360.f, 0.f};
};
