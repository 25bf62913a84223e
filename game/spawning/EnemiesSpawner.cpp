/*
 * Runs one wave frame by frame: counts down to the next spawn, picks a kind from the number
 * already made, has that kind's factory create the enemy and places it at a random point before
 * announcing it. The count of enemies made drives both the choice of kind and the end of the wave.
 * Level data is checked on loading, and the factories and target must have been handed over before
 * the first frame.
 */
#include "game/spawning/EnemiesSpawner.h"

#include <string>

#include "engine/core/Context.h"
#include "engine/core/Transform.h"
#include "game/player/Player.h"
#include "game/spawning/SpawnPoint.h"

void EnemiesSpawner::Describe(engine::data::TypeBuilder<EnemiesSpawner>& t) {
    t.ListFromChildren("_spawnPoints", &EnemiesSpawner::_spawnPoints)
        .Field("_spawnDelay", &EnemiesSpawner::_spawnDelay)
        .Field("_spawnsBeforeEnemyWithShield", &EnemiesSpawner::_spawnsBeforeEnemyWithShield)
        .Field("_spawnsBeforeEnemyArmored", &EnemiesSpawner::_spawnsBeforeEnemyArmored)
        .Field("_spawnsBeforeEnemyArmoredLarge", &EnemiesSpawner::_spawnsBeforeEnemyArmoredLarge)
        .Field("_spawnsBeforeEnemyDino", &EnemiesSpawner::_spawnsBeforeEnemyDino)
        .Field("_spawnsBeforeEnemyFat", &EnemiesSpawner::_spawnsBeforeEnemyFat)
        .Field("_maxEnemiesCount", &EnemiesSpawner::_maxEnemiesCount)
        // A spawn is placed at one of the points, so none may be missing.
        .Check("_spawnPoints",
               [](const EnemiesSpawner& s) -> std::string {
                   if (s._spawnPoints.empty())
                       return "expected at least one SpawnPoint (in the list, or on the spawner's object or its children)";
                   for (size_t i = 0; i < s._spawnPoints.size(); ++i)
                       if (!s._spawnPoints[i]) return "expected a SpawnPoint at item " + std::to_string(i) + ", found null";
                   return "";
               })
        // A wave ends only on the death of its last enemy, so a wave of none never ends.
        .Check("_maxEnemiesCount",
               [](const EnemiesSpawner& s) -> std::string {
                   // Both ends of the range are checked: 1 and MaxEnemiesPerWave itself pass. Zero
                   // gets an extra hint because it is the field's default, so it is also what a
                   // level that leaves the field out ends up with.
                   if (s._maxEnemiesCount > MaxEnemiesPerWave)
                       return "expected a whole number of at most " + std::to_string(MaxEnemiesPerWave) +
                              " enemies in a wave, found " + std::to_string(s._maxEnemiesCount);
                   if (s._maxEnemiesCount >= 1) return "";
                   return "expected a whole number of at least 1, found " + std::to_string(s._maxEnemiesCount) +
                          (s._maxEnemiesCount == 0 ? " (every spawner states how many enemies it makes)" : "");
               })
        .Constructor(&EnemiesSpawner::Constructor, {{"defaultFactory", static_cast<int>(EnemyType::Default)},
                                                    {"withShieldFactory", static_cast<int>(EnemyType::WithShield)},
                                                    {"armoredFactory", static_cast<int>(EnemyType::Armored)},
                                                    {"armoredLargeFactory", static_cast<int>(EnemyType::ArmoredLarge)},
                                                    {"dinoFactory", static_cast<int>(EnemyType::Dino)},
                                                    {"fatFactory", static_cast<int>(EnemyType::Fat)},
                                                    {"target"}});
}

void EnemiesSpawner::Constructor(Enemy::Factory* defaultFactory, Enemy::Factory* withShieldFactory,
                                 Enemy::Factory* armoredFactory, Enemy::Factory* armoredLargeFactory,
                                 Enemy::Factory* dinoFactory, Enemy::Factory* fatFactory, Player* target) {
    _defaultFactory = defaultFactory;
    _withShieldFactory = withShieldFactory;
    _armoredFactory = armoredFactory;
    _armoredLargeFactory = armoredLargeFactory;
    _dinoFactory = dinoFactory;
    _fatFactory = fatFactory;
    _target = target;
}

void EnemiesSpawner::OnFrame() {
    if (_spawnedEnemiesCount < _maxEnemiesCount) {
        ProcessSpawn();
        return;
    }
    // Reached on the frame after the last spawn, not on the spawn itself. DontSpawnAnyMore is
    // already true by then, so whoever needs to know that the wave is spent need not wait for
    // EndSpawn.
    EndSpawn.Raise();
    SetEnabled(false);
}

void EnemiesSpawner::ProcessSpawn() {
    // Despite its name, this holds the seconds left until the next spawn. It starts at 0, so the
    // first enemy comes on the first frame. With a delay of 2 and frames of 0.5 s it then reads
    // 1.5, 1, 0.5, 0, and the fifth frame spawns again. At most one enemy is made per frame,
    // however long the frame was.
    if (_lastSpawnTime <= 0.f) {
        Enemy* enemy = FactoryOf(ChooseEnemyType())->Create(_target.Get());
        InitializeEnemy(*enemy);
        // Raised only after the enemy was chosen and announced, so ChooseEnemyType sees the number
        // of enemies made before this one.
        ++_spawnedEnemiesCount;
        _lastSpawnTime = _spawnDelay;
    }
    _lastSpawnTime -= context().time().DeltaTime();
}

EnemyType EnemiesSpawner::ChooseEnemyType() const {
    const int n = _spawnedEnemiesCount;
    // Zero is divisible by every count, so without this line the first enemy would be of the first
    // kind with a nonzero count.
    if (n == 0) return EnemyType::Default;
    // Fat before ArmoredLarge and Dino: the order of the counting rule, not of the kinds.
    const std::pair<EnemyType, int> rules[] = {
        {EnemyType::WithShield, _spawnsBeforeEnemyWithShield}, {EnemyType::Armored, _spawnsBeforeEnemyArmored},
        {EnemyType::Fat, _spawnsBeforeEnemyFat},               {EnemyType::ArmoredLarge, _spawnsBeforeEnemyArmoredLarge},
        {EnemyType::Dino, _spawnsBeforeEnemyDino},
    };
    // The first matching rule wins, so the order of the table settles ties. With WithShield at 4
    // and Fat at 6, n = 4 gives WithShield, n = 6 Fat, and n = 12, which fits both, WithShield. A
    // count of 0 turns a kind off and also keeps the remainder from dividing by zero.
    for (const auto& [type, count] : rules)
        if (count != 0 && n % count == 0) return type;
    return EnemyType::Default;
}

Enemy::Factory* EnemiesSpawner::FactoryOf(EnemyType type) const {
    switch (type) {
        case EnemyType::Default: return _defaultFactory;
        case EnemyType::WithShield: return _withShieldFactory;
        case EnemyType::Armored: return _armoredFactory;
        case EnemyType::ArmoredLarge: return _armoredLargeFactory;
        case EnemyType::Dino: return _dinoFactory;
        case EnemyType::Fat: return _fatFactory;
    }
    return _defaultFactory;
}

void EnemiesSpawner::InitializeEnemy(Enemy& enemy) {
    // The loader refuses a spawner without points; one built otherwise leaves its enemies where they were made.
    if (!_spawnPoints.empty()) {
        // The index is used as it comes, so Range must leave out its upper bound: three points
        // need 0, 1 or 2.
        const int index = context().random().Range(0, static_cast<int>(_spawnPoints.size()));
        if (const SpawnPoint* point = _spawnPoints[static_cast<size_t>(index)].Get())
            enemy.transform().SetPosition(point->GetPosition());
    }
    // Switched on only after it has been moved, so the enemy is not active at the place where it
    // was made. Listeners of EnemySpawned, EnemiesList among them, then get it active and in
    // position.
    enemy.gameObject().SetActive(true);
    EnemySpawned.Raise(&enemy);
}
