#pragma once
#include <array>
#include <cstddef>

#include "engine/services/Audio.h"

// The short sounds the game plays, one per moment a player should hear.
enum class GameCue { Fire, Hit, EnemyDeath, Strike, Coin, ChestOpen, PowerUp, Win, Loss };
inline constexpr std::array<GameCue, 9> AllGameCues = {GameCue::Fire,    GameCue::Hit,    GameCue::EnemyDeath,
                                                       GameCue::Strike,  GameCue::Coin,   GameCue::ChestOpen,
                                                       GameCue::PowerUp, GameCue::Win,    GameCue::Loss};
// A cue's id is its place here, so the app can keep its sounds in an array.
static_assert([] {
    for (std::size_t i = 0; i < AllGameCues.size(); ++i)
        if (static_cast<std::size_t>(AllGameCues[i]) != i) return false;
    return true;
}());

constexpr const char* EnumName(GameCue cue) {
    switch (cue) {
        case GameCue::Fire: return "Fire";
        case GameCue::Hit: return "Hit";
        case GameCue::EnemyDeath: return "EnemyDeath";
        case GameCue::Strike: return "Strike";
        case GameCue::Coin: return "Coin";
        case GameCue::ChestOpen: return "ChestOpen";
        case GameCue::PowerUp: return "PowerUp";
        case GameCue::Win: return "Win";
        case GameCue::Loss: return "Loss";
    }
    return "Unknown";
}

// The cue as the engine's audio plays it: its place in AllGameCues, where the
// app keeps its sound, and its name, which the trace carries.
constexpr engine::AudioCue AudioCueOf(GameCue cue) { return {static_cast<std::size_t>(cue), EnumName(cue)}; }
