#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"

class WeaponSwitcher;
class Rotator;
class PlayerHealth;
namespace engine {
class Rigidbody;
}

// Knocks the ballista over when the player dies: the weapon stops for good
// and its body is thrown up to fall where physics takes it.
class BalistaDestroyer : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<BalistaDestroyer>& t);

    void Constructor(PlayerHealth* playerHealth);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void DestroyBalista();

    // Designer-set.
    engine::Ref<WeaponSwitcher> _weaponSwitcher;
    engine::Ref<Rotator> _rotator;
    engine::Ref<engine::Rigidbody> _balistaRigidbody;
    float _destroyPower = 10.f;
    // From the container.
    engine::Ref<PlayerHealth> _playerHealth;
};
