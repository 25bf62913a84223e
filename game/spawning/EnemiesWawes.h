#pragma once
#include "engine/core/Callback.h"
#include "engine/core/Component.h"

// The level's waves. Until spawning is built this holds only what the level
// controller switches: whether the current wave runs.
class EnemiesWawes : public engine::Component {
public:
    engine::Callback<> WaveChanged{this, "WaveChanged"};

    void EnableWave() { _waveRunning = true; }
    void DisableWave() { _waveRunning = false; }
    bool WaveRunning() const { return _waveRunning; }

private:
    bool _waveRunning = false;
};
