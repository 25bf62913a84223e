#pragma once
#include <array>
#include <cstdint>

namespace engine {
class PreferenceStore;
}

// The five integers kept between levels and runs, over the preference store
// of the current engine context. The only place that knows their keys.
class SavedProgress {
public:
    static int32_t LevelForPlayer();
    static void LevelForPlayer(int32_t value);
    static int32_t HealthLevel();
    static void HealthLevel(int32_t value);
    static int32_t ArrowsAmount();
    static void ArrowsAmount(int32_t value);
    static int32_t ShootingSpeedLevel();
    static void ShootingSpeedLevel(int32_t value);
    static int32_t TotalScore();
    static void TotalScore(int32_t value);
    // Every key, so that a record can name the save a run began from.
    static constexpr std::array<const char*, 5> Keys() {
        return {Level_For_Player, Health_Level, Arrows_Amount, Shooting_Speed_Level, Total_Score};
    }

private:
    static constexpr const char* Level_For_Player = "Level_For_Player";
    static constexpr const char* Health_Level = "HealthLevel";
    // Stored progress is found only under this spelling.
    static constexpr const char* Arrows_Amount = "ArrowsAmout";
    static constexpr const char* Shooting_Speed_Level = "ShootingSpeedLevel";
    static constexpr const char* Total_Score = "Score";

    static engine::PreferenceStore& Store();
};
