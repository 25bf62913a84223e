/*
 * Steps through the spawners one at a time, keeping the index of the current wave. EnableWave
 * starts the current spawner; when EnemiesList raises ListIsEmpty, a routine waits out the pause,
 * moves the index on and starts the next one. DisableWave halts both the spawner and a pending
 * change. The counts and durations it gives out are read from the spawners' settings, not from
 * enemies alive.
 */
#include "game/spawning/EnemiesWawes.h"

#include <cstdint>
#include <string>

#include "game/player/Player.h"
#include "game/spawning/EnemiesList.h"
#include "game/spawning/EnemiesSpawner.h"

void EnemiesWawes::Describe(engine::data::TypeBuilder<EnemiesWawes>& t) {
    t.ListFromChildren("_spawners", &EnemiesWawes::_spawners)
        .Field("_enemiesList", &EnemiesWawes::_enemiesList)
        .Field("_timeBetweenWaves", &EnemiesWawes::_timeBetweenWaves)
        // The level's count is summed in an int, for the progress bar.
        .Check("_spawners", [](const EnemiesWawes& w) -> std::string {
            int64_t total = 0;
            for (size_t i = 0; i < w._spawners.size(); ++i) {
                const EnemiesSpawner* spawner = w._spawners[i].Get();
                if (!spawner) continue;
                // A wave over its own limit is reported at its spawner.
                if (spawner->MaxEnemiesCount() > EnemiesSpawner::MaxEnemiesPerWave) return "";
                // Ten waves of 10000 reach exactly 100000 and pass; an eleventh wave of 1 is
                // refused and named in the message, where waves are numbered from 0.
                total += spawner->MaxEnemiesCount();
                if (total > MaxEnemiesInAllWaves)
                    return "expected at most " + std::to_string(MaxEnemiesInAllWaves) +
                           " enemies in all the waves, found " + std::to_string(total) + " by wave " + std::to_string(i) +
                           " " + engine::data::Quoted(spawner->gameObject().Name());
            }
            return "";
        });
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
    // During the pause between waves the current spawner is already spent, so switching it off
    // would not be enough: the waiting routine would still start the next wave.
    StopRoutine(_changeWave);
    if (auto* spawner = CurrentSpawner()) spawner->SetEnabled(false);
}

float EnemiesWawes::GetCurrentWaveDuration() const {
    const auto* spawner = CurrentSpawner();
    // A delay of 2 s and 10 enemies give 20 s, one delay counted for each enemy, the last
    // included.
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
        _changeWave = ChangeWave();
        StartRoutine(_changeWave);
    } else {
        _dontSpawnAnyMore = true;
    }
}

engine::Routine EnemiesWawes::ChangeWave() {
    co_await engine::WaitForSeconds(_timeBetweenWaves);
    // The index moves only after the pause, so until then the getters still describe the finished
    // wave. It must move before EnableWave, which starts whichever spawner is current, and both
    // come before WaveChanged so that listeners read the new wave's numbers.
    ++_currentWaveIndex;
    EnableWave();
    WaveChanged.Raise();
}

EnemiesSpawner* EnemiesWawes::CurrentSpawner() const {
    if (_currentWaveIndex < 0 || _currentWaveIndex >= static_cast<int>(_spawners.size())) return nullptr;
    return _spawners[static_cast<size_t>(_currentWaveIndex)].Get();
}
