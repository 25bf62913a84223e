#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/PhysicsLayers.h"

class EnemyHealth;
class Health;

// Finds enemies with one short ray per physics step, damages each once, and
// asks the arrow to remove itself when it wounds an enemy that survives.
class DamageDealer : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<DamageDealer>& t);

    engine::Callback<Health*> DealDamage{this, "DealDamage"};
    engine::Callback<> TargetTakeDamage{this, "TargetTakeDamage"};
    engine::Callback<> Destroy{this, "Destroy"};

    void Disable() { SetEnabled(false); }

    glm::vec3 GetRayPosition() const;
    glm::vec3 GetRayDirection() const;

protected:
    void OnPhysicsStep() override;

private:
    void ProcessRayCast();
    void TryToAddTarget(EnemyHealth& target);
    bool IsNewTarget(const EnemyHealth& target) const;
    void CheckOnDestroy(const EnemyHealth& target);
    void TakeDamage(EnemyHealth& target);
    void TryDestory();

    engine::LayerMask _enemyLayer = engine::NoLayers;
    int _damage = 1;
    float _rayDistance = 1.f;
    float _rayZOffset = 0.5f;
    bool _useLocalFroward = false;
    std::vector<engine::Ref<Health>> _enemiesTookDamage;
    bool _destroyAfterDamage = false;
};
