#pragma once
#include <string>

namespace engine {
class Context;
}

// The scene that plays build index `index`: the index itself while the
// levels last, past the last scene a random playable one. Throws
// engine::data::LoadError when the build list holds no playable scene.
int ChooseSceneForIndex(engine::Context& context, int index, int firstPlayableLevelIndex);

// The analytics label of a level number: "Level_" and the number.
std::string LevelLabel(int level);

// The saved level number as the level sequence uses it: a damaged save
// below 1 counts as level 1.
int SavedLevelNumber();

// The level after `level`; the largest number has none to overflow into.
int NextLevelNumber(int level);

// The saved health upgrades as the game reads them: a damaged save below 0
// counts as none (the save itself is left alone).
int SavedHealthLevel();

// The arrows per volley a player can own: one at the start, five at most.
inline constexpr int MinArrowsAmount = 1;
inline constexpr int MaxArrowsAmount = 5;

// The saved arrows per volley as the game reads them: a damaged save outside
// 1..5 counts as the nearest amount (the save itself is left alone). The
// one reading for the arrow slots, the shop and the aim cone.
int SavedArrowsAmount();
