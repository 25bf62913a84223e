#pragma once
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"

class EnemiesSpawner;
class EnemiesList;

// The level's waves, one spawner each, run in order: the level controller
// switches the first on; when the live list reports a wave over, the next
// starts after a pause. Only the current wave's spawner is ever switched on.
class EnemiesWawes : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<EnemiesWawes>& t);

    engine::Callback<> WaveChanged{this, "WaveChanged"};

    bool DontSpawnAnyMore() const { return _dontSpawnAnyMore; }

    void EnableWave();
    void DisableWave();
    float GetCurrentWaveDuration() const;
    int GetAllEnemiesCount() const;
    // The most enemies level data may give all the waves of a level together.
    static constexpr int MaxEnemiesInAllWaves = 100000;
    int GetWaveEnemiesCount() const;
    const std::vector<engine::Ref<EnemiesSpawner>>& GetEnemiesSpawners() const { return _spawners; }
    int CurrentWaveIndex() const { return _currentWaveIndex; }
    // Between EnableWave and DisableWave.
    bool WaveRunning() const { return _waveRunning; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void TryToChangeWave();
    engine::Routine ChangeWave();
    EnemiesSpawner* CurrentSpawner() const;

    // Designer-set.
    std::vector<engine::Ref<EnemiesSpawner>> _spawners;
    engine::Ref<EnemiesList> _enemiesList;
    float _timeBetweenWaves = 5.f;
    // Run-time.
    int _currentWaveIndex = 0;
    bool _dontSpawnAnyMore = false;
    // Cleared by DisableWave (the loss), which also stops a pending change:
    // a late death must not start a wave behind the loss screen.
    bool _waveRunning = false;
    engine::Routine _changeWave;
};
