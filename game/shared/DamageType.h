#pragma once
#include <array>
#include <cstdint>
#include <utility>

// The two sources of damage: arrows, and everything else.
enum class DamageType : int32_t { Arrow = 0, Magic = 1 };

constexpr std::array<std::pair<DamageType, const char*>, 2> EnumEntries(DamageType) {
    return {{{DamageType::Arrow, "Arrow"}, {DamageType::Magic, "Magic"}}};
}
const char* EnumName(DamageType type);
