#pragma once
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "game/enemies/Enemy.h"
#include "game/spawning/EnemyType.h"

class Player;
class SpawnPoint;

// One wave: while switched on it makes an enemy every `_spawnDelay` seconds,
// its kind chosen by counting, at a random one of its spawn points; after the
// last it raises EndSpawn and switches itself off. Spawners start switched off
// in the level; the waves switch them on.
class EnemiesSpawner : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<EnemiesSpawner>& t);

    engine::Callback<Enemy*> EnemySpawned{this, "EnemySpawned"};
    engine::Callback<> EndSpawn{this, "EndSpawn"};

    void Constructor(Enemy::Factory* defaultFactory, Enemy::Factory* withShieldFactory, Enemy::Factory* armoredFactory,
                     Enemy::Factory* armoredLargeFactory, Enemy::Factory* dinoFactory, Enemy::Factory* fatFactory,
                     Player* target);

    bool DontSpawnAnyMore() const { return _spawnedEnemiesCount >= _maxEnemiesCount; }
    int MaxEnemiesCount() const { return _maxEnemiesCount; }
    // The most enemies level data may give one wave.
    static constexpr int MaxEnemiesPerWave = 10000;
    float SpawnDelay() const { return _spawnDelay; }
    int SpawnedEnemiesCount() const { return _spawnedEnemiesCount; }

protected:
    void OnFrame() override;

private:
    void ProcessSpawn();
    EnemyType ChooseEnemyType() const;
    Enemy::Factory* FactoryOf(EnemyType type) const;
    void InitializeEnemy(Enemy& enemy);

    // Designer-set.
    std::vector<engine::Ref<SpawnPoint>> _spawnPoints;
    float _spawnDelay = 2.f;
    int _spawnsBeforeEnemyWithShield = 4;
    int _spawnsBeforeEnemyArmored = 12;
    int _spawnsBeforeEnemyArmoredLarge = 12;
    int _spawnsBeforeEnemyDino = 12;
    int _spawnsBeforeEnemyFat = 12;
    // No default: every level states it, and the loader refuses less than 1.
    int _maxEnemiesCount = 0;
    // From the container; the factories belong to it.
    Enemy::Factory* _defaultFactory = nullptr;
    Enemy::Factory* _withShieldFactory = nullptr;
    Enemy::Factory* _armoredFactory = nullptr;
    Enemy::Factory* _armoredLargeFactory = nullptr;
    Enemy::Factory* _dinoFactory = nullptr;
    Enemy::Factory* _fatFactory = nullptr;
    engine::Ref<Player> _target;
    // Run-time.
    int _spawnedEnemiesCount = 0;
    float _lastSpawnTime = 0.f;
};
