#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"

class GameStarter;
class Projectile;
class ProjectilesSpawner;
class Shooter;

// Knows the kind of arrow its body loads and reloads the body: when it is
// switched on, at game start and after every volley while it is on.
class ProjectilesSwitcher : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<ProjectilesSwitcher>& t);

    void Constructor(GameStarter* gameStarter);

    void ReloadProjectiles();
    void SwitchProjectiles(const engine::data::Template<Projectile>& projectile);
    void SetCurrentProjectile(const engine::data::Template<Projectile>& projectile);
    const engine::data::Template<Projectile>& CurrentProjectile() const { return _currentProjectile; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Ref<Shooter> _shooter;
    engine::data::Template<Projectile> _startProjectile;
    engine::Ref<GameStarter> _gameStarter;
    engine::Ref<ProjectilesSpawner> _spawner;
    engine::data::Template<Projectile> _currentProjectile;
};
