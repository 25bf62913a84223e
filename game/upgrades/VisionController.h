#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
class VisionCone;
}
class GameStarter;
class PlayerHealth;
class Shooter;
class WeaponSwitcher;

// The aim cones of the two ballista bodies: as wide as the saved arrow count
// spreads a volley, shown from the start of play, hidden while the ballista
// reloads and at death; the second cone only while the double body is in.
class VisionController : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<VisionController>& t);

    void Constructor(GameStarter* gameStarter, PlayerHealth* health);

    float CurrentRange() const { return _currentRange; }

    // At creation and after each arrows purchase.
    void ChangeCurrentRange();
    // At death, and when the level is won.
    void HideAllVision();

    void ShowFirstVision();
    void ShowSecondVision();
    void HideSecondVision();
    // Subscriber of the shooter's Shoot: both cones off for the reload delay.
    void HideVision(float delay);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;

private:
    engine::Routine ShowAfterReload(float delay);
    void SetDrawn(engine::Ref<engine::VisionCone>& cone, bool drawn);
    bool DoubleBalistaIsActive() const;

    // Designer-set.
    engine::Ref<engine::VisionCone> _singleBalistaVision;
    engine::Ref<engine::VisionCone> _doubleBalistaVision;
    engine::Ref<Shooter> _shooter;
    engine::Ref<WeaponSwitcher> _weaponSwitcher;
    // From the container.
    engine::Ref<GameStarter> _gameStarter;
    engine::Ref<PlayerHealth> _health;
    // Fixed: the full opening in degrees for 1 to 5 arrows.
    const float _oneArrowRange = 4.f;
    const float _twoArrowRange = 8.f;
    const float _threeArrowRange = 16.f;
    const float _foureArrowRange = 20.f;
    const float _fiveArrowRange = 24.f;
    // Run-time.
    float _currentRange = 0.f;
    engine::Routine _showAfterReload;
};
