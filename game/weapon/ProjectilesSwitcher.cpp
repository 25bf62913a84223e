/*
 * Holds the current arrow template and has the spawner replace the load with it. Game start,
 * enabling, the shooter's Empty event and a change of kind all lead to ReloadProjectiles. The kind
 * outlasts each reload, so a buffed body goes on loading buffed arrows until another kind is set.
 */
#include "game/weapon/ProjectilesSwitcher.h"

#include "game/projectiles/Projectile.h"
#include "game/shared/GameStarter.h"
#include "game/weapon/ProjectilesSpawner.h"
#include "game/weapon/Shooter.h"

void ProjectilesSwitcher::Describe(engine::data::TypeBuilder<ProjectilesSwitcher>& t) {
    t.Field("_shooter", &ProjectilesSwitcher::_shooter)
        .Field("_startProjectile", &ProjectilesSwitcher::_startProjectile)
        .Requires<ProjectilesSpawner>("ProjectilesSpawner")
        .Constructor(&ProjectilesSwitcher::Constructor, {{"gameStarter"}});
}

void ProjectilesSwitcher::Constructor(GameStarter* gameStarter) { _gameStarter = gameStarter; }

// The start subscription lives as long as the switcher, so a body that is
// off at game start still loads.
void ProjectilesSwitcher::OnCreate() {
    // The spawner and the starting kind are both set here because the reload in OnEnable needs
    // them: without a spawner it does nothing, and without a kind it loads no arrows.
    _spawner = GetComponent<ProjectilesSpawner>();
    if (auto* starter = _gameStarter.Get()) starter->GameStarted.Subscribe(this, &ProjectilesSwitcher::ReloadProjectiles);
    _currentProjectile = _startProjectile;
}

void ProjectilesSwitcher::OnEnable() {
    ReloadProjectiles();
    if (auto* shooter = _shooter.Get()) shooter->Empty.Subscribe(this, &ProjectilesSwitcher::ReloadProjectiles);
}

void ProjectilesSwitcher::OnDisable() {
    if (auto* shooter = _shooter.Get()) shooter->Empty.Unsubscribe(this, &ProjectilesSwitcher::ReloadProjectiles);
}

void ProjectilesSwitcher::OnDestroy() {
    if (auto* starter = _gameStarter.Get())
        starter->GameStarted.Unsubscribe(this, &ProjectilesSwitcher::ReloadProjectiles);
}

void ProjectilesSwitcher::ReloadProjectiles() {
    auto* spawner = _spawner.Get();
    if (!spawner) return;
    // Old arrows go first, since CreateNewProjectiles would lose track of them. With no kind set,
    // the body is left empty.
    if (!spawner->Empty()) spawner->DestroyProjectiles();
    if (_currentProjectile) spawner->CreateNewProjectiles(_currentProjectile);
}

void ProjectilesSwitcher::SwitchProjectiles(const engine::data::Template<Projectile>& projectile) {
    _currentProjectile = projectile;
    ReloadProjectiles();
}

void ProjectilesSwitcher::SetCurrentProjectile(const engine::data::Template<Projectile>& projectile) {
    // Unlike SwitchProjectiles, this leaves the loaded arrows alone, and the new kind appears at
    // the next reload.
    _currentProjectile = projectile;
}
