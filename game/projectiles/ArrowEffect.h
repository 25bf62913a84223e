#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"

class EnemyDebuff;

// The trail of an elemental arrow and the zone it leaves on the ground: a
// box trigger stretched back from where the arrow ended to where it was
// launched, switched on only then. A zone freed from its arrow (the arrow
// was used up on an enemy) lives a few seconds of game time on its own.
// The fire and ice zones say only what they start and stop: an enemy that
// enters is listed and started (twice if it enters twice), one that leaves
// is stopped, and every one listed is stopped when the zone goes.
class ArrowEffect : public engine::Component {
public:
    template <class T>
    static void Describe(engine::data::TypeBuilder<T>& t) {
        t.Field("_effect", &ArrowEffect::_effect).Field("_collider", &ArrowEffect::_collider);
    }

    void Show();
    void CreateEffectZone();
    void SetZoneCenter(float distance);
    void SetZoneSize(float distance);
    void EnableZone();
    void SetFreedom();
    bool IsFreedom() const { return _isFreedom; }

protected:
    ArrowEffect() = default;

    void OnCreate() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Component& other) override;
    void OnTriggerExit(engine::Component& other) override;

    virtual void StartDebuff(EnemyDebuff& debuff) = 0;
    virtual void StopDebuff(EnemyDebuff& debuff) = 0;

private:
    // Designer-set.
    engine::Ref<engine::ParticleSystem> _effect;
    engine::Ref<engine::BoxCollider> _collider;
    // Run-time.
    glm::vec3 _startPosition{0.f};
    float _effectTime = 4.f;
    bool _isFreedom = false;
    // Started by this zone and not yet stopped by an exit.
    std::vector<engine::Ref<EnemyDebuff>> _enemyDebuffs;
};
