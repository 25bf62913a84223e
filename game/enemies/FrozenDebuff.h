#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "game/enemies/IDebuff.h"

namespace engine {
class NavigationAgent;
class Animator;
}

// Slows the enemy while it stands in ice: it walks and animates slower.
// Keeps no count of zones: each On slows it further, any Off restores it.
class FrozenDebuff : public engine::Component, public IDebuff {
public:
    static void Describe(engine::data::TypeBuilder<FrozenDebuff>& t);

    void On() override;
    void Off() override;
    // For the presentation: the last call was On.
    bool IsFrozen() const { return _frozen; }

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::NavigationAgent> _navMesh;
    engine::Ref<engine::Animator> _animator;
    float _defaultMoveSpeed = 0.f;
    float _defaultAnimatorSpeed = 0.f;
    const float _debuffMultiplier = 1.25f;
    bool _frozen = false;
};
