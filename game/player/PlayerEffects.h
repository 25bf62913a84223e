#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
class ParticleSystem;
}

// The player's particle effects: the explosion at death, the celebration at the win.
class PlayerEffects : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<PlayerEffects>& t);

    void DieEffect();
    // In list order.
    void WinEffects();

private:
    engine::Ref<engine::ParticleSystem> _explosionEffect;
    std::vector<engine::Ref<engine::ParticleSystem>> _winEffects;
};
