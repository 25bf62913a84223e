/*
 * Reads and writes the saved integers through the PreferenceStore of the current engine context.
 * Nothing is cached: a read goes to the store each time, and a write hands over the value as
 * given, with no range check, so callers must cope with odd numbers.
 */
#include "game/shared/SavedProgress.h"

#include <stdexcept>

#include "engine/core/Context.h"
#include "engine/services/PreferenceStore.h"

engine::PreferenceStore& SavedProgress::Store() {
    // Looked up afresh on each call, so a change of context brings its own store; without one,
    // reads and writes alike throw.
    auto* store = engine::Context::Current().services().Find<engine::PreferenceStore>();
    if (!store) throw std::logic_error("saved progress needs a PreferenceStore service in the engine context");
    return *store;
}

// Level and arrows fall back to 1, the upgrade levels and score to 0.
int32_t SavedProgress::LevelForPlayer() { return Store().GetInt(Level_For_Player, 1); }
void SavedProgress::LevelForPlayer(int32_t value) { Store().SetInt(Level_For_Player, value); }
int32_t SavedProgress::HealthLevel() { return Store().GetInt(Health_Level, 0); }
void SavedProgress::HealthLevel(int32_t value) { Store().SetInt(Health_Level, value); }
int32_t SavedProgress::ArrowsAmount() { return Store().GetInt(Arrows_Amount, 1); }
void SavedProgress::ArrowsAmount(int32_t value) { Store().SetInt(Arrows_Amount, value); }
int32_t SavedProgress::ShootingSpeedLevel() { return Store().GetInt(Shooting_Speed_Level, 0); }
void SavedProgress::ShootingSpeedLevel(int32_t value) { Store().SetInt(Shooting_Speed_Level, value); }
int32_t SavedProgress::TotalScore() { return Store().GetInt(Total_Score, 0); }
void SavedProgress::TotalScore(int32_t value) { Store().SetInt(Total_Score, value); }
