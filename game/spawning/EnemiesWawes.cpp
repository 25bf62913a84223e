/*
 * Runs the spawners one after another. EnableWave switches the current spawner on; when the list
 * reports ListIsEmpty, TryToChangeWave starts a routine that waits, moves the index on and calls
 * EnableWave again. DisableWave breaks this cycle. The wave index selects the spawner for these
 * steps and for the figures of the current wave.
 */
#include "game/spawning/EnemiesWawes.h"

#include "game/player/Player.h"
#include "game/spawning/EnemiesList.h"
#include "game/spawning/EnemiesSpawner.h"

void EnemiesWawes::Describe(engine::data::TypeBuilder<EnemiesWawes>& t) {
    t.ListFromChildren("_spawners", &EnemiesWawes::_spawners)
        .Field("_enemiesList", &EnemiesWawes::_enemiesList)
        .Field("_timeBetweenWaves", &EnemiesWawes::_timeBetweenWaves);
}

void EnemiesWawes::OnEnable() {
    if (auto* list = _enemiesList.Get()) list->ListIsEmpty.Subscribe(this, &EnemiesWawes::TryToChangeWave);
}

void EnemiesWawes::OnDisable() {
    if (auto* list = _enemiesList.Get()) list->ListIsEmpty.Unsubscribe(this, &EnemiesWawes::TryToChangeWave);
}

void EnemiesWawes::EnableWave() {
    _waveRunning = true;
    if (auto* spawner = CurrentSpawner()) spawner->SetEnabled(true);
}

void EnemiesWawes::DisableWave() {
    _waveRunning = false;
    StopRoutine(_changeWave);
    if (auto* spawner = CurrentSpawner()) spawner->SetEnabled(false);
}

// An upper estimate of the spawning time: 10 enemies at 2 seconds give 20, though the first comes
// at once and the last after about 18. The time needed to kill them is not included.
float EnemiesWawes::GetCurrentWaveDuration() const {
    const auto* spawner = CurrentSpawner();
    return spawner ? spawner->SpawnDelay() * static_cast<float>(spawner->MaxEnemiesCount()) : 0.f;
}

int EnemiesWawes::GetAllEnemiesCount() const {
    int count = 0;
    for (const auto& spawner : _spawners)
        if (spawner) count += spawner->MaxEnemiesCount();
    return count;
}

int EnemiesWawes::GetWaveEnemiesCount() const {
    const auto* spawner = CurrentSpawner();
    return spawner ? spawner->MaxEnemiesCount() : 0;
}

void EnemiesWawes::TryToChangeWave() {
    if (!_waveRunning) return;
    if (_currentWaveIndex < static_cast<int>(_spawners.size())) {
        // Kept in a member so that DisableWave can stop it during the pause.
        _changeWave = ChangeWave();
        StartRoutine(_changeWave);
    } else {
        _dontSpawnAnyMore = true;
    }
}

engine::Routine EnemiesWawes::ChangeWave() {
    co_await engine::WaitForSeconds(_timeBetweenWaves);
    // Moved only after the pause, so until then CurrentSpawner still returns the finished wave's
    // spawner. WaveChanged comes last, when its listeners already read the new wave's figures.
    ++_currentWaveIndex;
    EnableWave();
    WaveChanged.Raise();
}

EnemiesSpawner* EnemiesWawes::CurrentSpawner() const {
    if (_currentWaveIndex < 0 || _currentWaveIndex >= static_cast<int>(_spawners.size())) return nullptr;
    return _spawners[static_cast<size_t>(_currentWaveIndex)].Get();
}
