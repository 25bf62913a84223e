/*
 * Looks up a damage type's name in EnumEntries, with "?" for a value not listed.
 */
#include "game/shared/DamageType.h"

const char* EnumName(DamageType type) {
    for (const auto& [value, name] : EnumEntries(type))
        if (value == type) return name;
    return "?";
}
