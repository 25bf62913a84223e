/*
 * Finds an enemy kind's name by searching the EnumEntries table, with a fallback for values
 * outside it.
 */
#include "game/spawning/EnemyType.h"

const char* EnumName(EnemyType type) {
    for (const auto& [value, name] : EnumEntries(type))
        if (value == type) return name;
    return "Unknown";
}
