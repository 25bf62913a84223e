/*
 * Declares the component that fills the level's container from designer-set fields: refs to
 * objects already in the scene, and templates from which factories build copies during play.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/di/Installer.h"

class GameStarter;
class Player;
class PlayerHealth;
class UICoin;
class Enemy;
namespace engine {
class Camera;
}

// The level's composition root: registers the shared objects and the
// factories of the level's dependency container.
class GameInstaller : public engine::Component, public engine::di::Installer {
public:
    static void Describe(engine::data::TypeBuilder<GameInstaller>& t);

    // Binds whatever the refs hold at the time of the call, so the fields have to be loaded before
    // it.
    void InstallBindings(engine::di::Container& container) override;

private:
    void CreateFactories(engine::di::Container& container);

    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<GameStarter> _gameStarter;
    engine::Ref<Player> _player;
    engine::Ref<PlayerHealth> _playerHealth;
    // Holds data to copy from, not a live coin; the enemy templates below work the same way, one
    // for each kind.
    engine::data::Template<UICoin> _coinPrefab;
    // "Enemies Factories"
    engine::data::Template<Enemy> _enemyDefaultPrefab;
    engine::data::Template<Enemy> _enemyWithShieldPrefab;
    engine::data::Template<Enemy> _enemyArmoredPrefab;
    engine::data::Template<Enemy> _enemyArmoredLargePrefab;
    engine::data::Template<Enemy> _enemyDinoPrefab;
    engine::data::Template<Enemy> _enemyFatPrefab;
};
