/*
 * Defines the enemy kinds and a table pairing each with its name, which EnumName searches.
 */
#pragma once
#include <array>
#include <utility>

// The six enemy kinds, also the identifiers of their factories.
enum class EnemyType { Default = 0, WithShield = 1, Armored = 2, ArmoredLarge = 3, Dino = 4, Fat = 5 };

// The argument's value is ignored; its type selects the overload. A new kind needs an entry here
// and a larger array size.
constexpr std::array<std::pair<EnemyType, const char*>, 6> EnumEntries(EnemyType) {
    return {{{EnemyType::Default, "Default"},
             {EnemyType::WithShield, "WithShield"},
             {EnemyType::Armored, "Armored"},
             {EnemyType::ArmoredLarge, "ArmoredLarge"},
             {EnemyType::Dino, "Dino"},
             {EnemyType::Fat, "Fat"}}};
}

const char* EnumName(EnemyType type);
