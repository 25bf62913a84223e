#pragma once
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "game/shared/CustomEvent.h"

class Projectile;
class ProjectilesSwitcher;
class Shooter;

// The ice and fire arrow buffs: switches every ballista body to the buffed
// kind, counts the volleys fired with it and switches back to the ordinary
// arrow once the last one has reloaded.
class ProjectilesBuffer : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<ProjectilesBuffer>& t);

    // Each with the number of volleys of the new buff.
    engine::Callback<int> ActivateIceBuff{this, "ActivateIceBuff"};
    engine::Callback<int> ActivateFireBuff{this, "ActivateFireBuff"};
    // With the buffed volleys left after the one just fired.
    engine::Callback<int> DecreaseBuffedArrow{this, "DecreaseBuffedArrow"};

    int BuffedArrowsAmount() const { return _buffedArrowsAmount; }

    // Bus listeners of IceArrows and FireArrows; the payload is ignored.
    void IceBuff(const EventParams* payload);
    void FireBuff(const EventParams* payload);
    // Subscriber of the shooter's Shoot, with its reload delay.
    void DecreaseBuffedArrows(float reloadDealy);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartBuff(engine::Callback<int>& announce, int amount, int arrowIndex);
    void SwitchAll(int arrowIndex);
    engine::Routine BuffIsOver(float reloadDelay);

    // Designer-set.
    std::vector<engine::Ref<ProjectilesSwitcher>> _projectilesSwitchers;
    std::vector<engine::data::Template<Projectile>> _projectiles;
    int _iceBuffAmount = 5;
    int _fireBuffAmount = 5;
    // Taken at creation.
    engine::Ref<Shooter> _shooter;
    // Fixed: the order of _projectiles.
    const int _defaultArrowIndex = 0;
    const int _iceArrowIndex = 1;
    const int _fireArrowIndex = 2;
    // Run-time.
    int _buffedArrowsAmount = 0;
    engine::Routine _buffIsOver;
};
