/*
 * Turns trace lines and the game's state after a frame into one text line for an attempt at a
 * level. OnTraceLine tallies kills, coins, chests and power-ups into _attempt, while AfterFrame
 * notes the upgrade levels at the start and, once the game is won or lost, stores the outcome in
 * _decided. Nothing is written at that moment: Finish prints the pair, and the next Scene.Load
 * calls it before the tallies are reset. An attempt left undecided therefore leaves no line.
 */
#include "app/report/LevelReport.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/core/Context.h"
#include "game/flow/Game.h"
#include "game/player/PlayerHealth.h"
#include "game/shared/SavedProgress.h"

namespace {

// Only these lines are parsed; the rest of the trace passes by.
constexpr std::string_view Wanted[] = {R"("ev":"Scene.Load")", R"("ev":"Analytics.LevelStarted")",
                                       R"("ev":"GameStarter.GameStarted")", R"("ev":"Enemy.IsDead")",
                                       R"("ev":"Bus.)"};

// Same order as the values SavedUpgrades returns; Line pairs the two by index.
constexpr const char* UpgradeNames[] = {"health", "arrows", "speed"};

std::array<int32_t, 3> SavedUpgrades() {
    return {SavedProgress::HealthLevel(), SavedProgress::ArrowsAmount(), SavedProgress::ShootingSpeedLevel()};
}

std::string Joined(const std::vector<std::string>& items) {
    if (items.empty()) return "none";
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

std::string Number(double value, const char* format) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

void LevelReport::OnTraceLine(std::string_view line) {
    bool wanted = false;
    // A plain substring test spares the JSON parser most work. It relies on the trace having no
    // space after the colon, and the last pattern is left open so that it matches any event
    // starting with "Bus.".
    for (std::string_view w : Wanted) wanted = wanted || line.find(w) != std::string_view::npos;
    if (!wanted) return;
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded()) return;
    const std::string ev = j.value("ev", "");
    const auto& args = j["args"];
    if (ev == "Scene.Load") {
        // Must come before the reset, since the finished line is built from the old _attempt.
        Finish();
        _attempt = Attempt{};
        _attempt.scene = args.at(0).get<int>();
    } else if (ev == "Analytics.LevelStarted") {
        const std::string label = args.at(0).get<std::string>();
        // For "level_12" this reads 12. Without an underscore, npos + 1 wraps to 0 and the label
        // is read from its start.
        _level = std::atoi(label.c_str() + label.find('_') + 1);
    } else if (ev == "GameStarter.GameStarted") {
        _attempt.startedAt = j["t"].get<double>();
    } else if (ev == "Enemy.IsDead") {
        const std::string name = args.at(0).get<std::string>();
        // Counts by kind: "Slime#3" and "Slime#7" both add to "Slime". A name without '#' is kept
        // whole.
        ++_attempt.kills[name.substr(0, name.find('#'))];
    } else {
        const long long frame = j["f"].get<long long>();
        if (ev == "Bus.AddScore") ++_attempt.coins;
        else if (ev == "Bus.ChestOpen") ++_attempt.chests;
        // The kind's own event comes in the same frame, just before; a card
        // withdrawn at the level's end raises none, so a coin or a chest
        // there names no power-up.
        else if (ev == "Bus.PowerUpSelected" && frame == _lastBusFrame && _lastBus != "Bus.AddScore" &&
                 _lastBus != "Bus.ChestOpen" && _lastBus != "Bus.PowerUpSelected")
            _attempt.powerUps.push_back(_lastBus.substr(4));
        // Updated last, because the power-up test above needs the previous bus event.
        _lastBus = ev;
        _lastBusFrame = frame;
    }
}

void LevelReport::AfterFrame(engine::Context& context) {
    // The frame that loaded a scene is over before any tap reaches its shop.
    if (!_attempt.loadRead) {
        _attempt.upgradesAtLoad = SavedUpgrades();
        _attempt.loadRead = true;
    }
    // The outcome is taken once per attempt, so health and time stay those of the first decided
    // frame; trace events arriving later still add to the tallies until Finish.
    if (_attempt.reported || context.SceneLoadPending()) return;
    const Game* game = context.FindFirstActive<Game>();
    if (!game || (game->CurrentPhase() != Game::Phase::Won && game->CurrentPhase() != Game::Phase::Lost)) return;
    _attempt.reported = true;
    _attempt.level = _level;
    const PlayerHealth* health = context.FindFirstActive<PlayerHealth>();
    Outcome outcome;
    outcome.won = game->CurrentPhase() == Game::Phase::Won;
    outcome.at = context.time().GameTime();
    if (health) {
        outcome.health = health->CurrentHealth();
        outcome.maxHealth = health->MaxHealth();
    }
    outcome.upgrades = SavedUpgrades();
    _decided = outcome;
}

void LevelReport::Finish() {
    if (!_decided) return;
    _out << Line(_attempt, *_decided) << "\n";
    _decided.reset();
}

std::string LevelReport::Line(const Attempt& a, const Outcome& o) {
    int killed = 0;
    std::vector<std::string> kinds;
    for (const auto& [kind, count] : a.kills) {
        killed += count;
        kinds.push_back(kind + " " + std::to_string(count));
    }
    std::string line = "level " + std::to_string(a.level) + " (scene " + std::to_string(a.scene) + "): ";
    line += o.won ? "won" : "lost";
    // A negative startedAt means no start was seen and gives 0.0; a start at 12.5 and an end at
    // 72.9 give "60.4 s".
    line += " in " + Number(a.startedAt >= 0.0 ? o.at - a.startedAt : 0.0, "%.1f") + " s";
    line += "; kills " + std::to_string(killed) + (kinds.empty() ? "" : " (" + Joined(kinds) + ")");
    line += "; coins " + std::to_string(a.coins);
    line += "; chests " + std::to_string(a.chests);
    line += "; power-ups " + Joined(a.powerUps);
    std::vector<std::string> bought;
    // Only gains are listed: from 1 at load to 3 at the end reads "+2".
    for (size_t i = 0; i < o.upgrades.size(); ++i)
        if (const int64_t steps = int64_t{o.upgrades[i]} - a.upgradesAtLoad[i]; steps > 0)
            bought.push_back(std::string(UpgradeNames[i]) + " +" + std::to_string(steps));
    line += "; upgrades " + Joined(bought);
    line += "; health " + Number(o.health, "%g") + "/" + Number(o.maxHealth, "%g");
    return line;
}
