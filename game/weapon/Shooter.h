#pragma once
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"

class GameStarter;
class Rotator;
class UIInputPanel;
class WeaponSwitcher;

// The firing cycle: a tap stops the turning and fires a volley (Shoot with
// the reload delay); after the delay Empty asks the bodies to reload and the
// ballista turns again. Taps during a volley are dropped, never queued.
class Shooter : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<Shooter>& t);

    engine::Callback<float> Shoot{this, "Shoot"};
    engine::Callback<> Empty{this, "Empty"};

    void Constructor(GameStarter* gameStarter);

    float ShootDelay() const { return _shootDelay; }
    bool ProcessingShoot() const { return _processShoot; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Initialize();
    void SetShootDelay();
    void TryShoot();
    engine::Routine ProcessShoot();

    engine::Ref<UIInputPanel> _input;
    engine::Ref<Rotator> _rotator;
    engine::Ref<GameStarter> _gameStarter;
    engine::Ref<WeaponSwitcher> _weaponSwitcher;
    float _shootDelay = 0.4f;
    const float _changeDelayStep = 0.025f;
    bool _processShoot = false;
};
