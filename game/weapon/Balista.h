#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"

class BalistaAnimator;
class ProjectilesSpawner;
class Shooter;

// One ballista body: while enabled, each volley of the shooter launches the
// arrows loaded on it.
class Balista : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<Balista>& t);

    void Shoot(float shootDealy);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Designer-set.
    engine::Ref<Shooter> _shooter;
    // Taken at creation.
    engine::Ref<BalistaAnimator> _animator;
    engine::Ref<ProjectilesSpawner> _spawner;
};
