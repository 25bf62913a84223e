#pragma once
#include <array>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Context;
}

// The balance report: one line per level played. The decision, the health
// left and the saved upgrade levels (before and after the shop) are read from
// the scene and the save when the level is won or lost; the line is written
// when the next scene loads (or the run ends), so coins still flying to the
// counter at the decision count for the level that earned them. Kills by
// kind, coins, chests and picks are counted from the trace.
class LevelReport {
public:
    explicit LevelReport(std::ostream& out) : _out(out) {}

    void OnTraceLine(std::string_view line);
    // After each frame: reads the outcome of a level decided in it.
    void AfterFrame(engine::Context& context);
    // At the end of the run: writes the line of a level decided but not yet left.
    void Finish();

    // Counts of one go at a level, from its scene load to its decision.
    struct Attempt {
        int level = 0;
        int scene = -1;
        double startedAt = -1.0;  // game time of the start tap
        std::map<std::string, int> kills;  // by enemy kind
        int coins = 0;
        int chests = 0;
        std::vector<std::string> powerUps;
        // Saved health, arrows and shooting speed levels as the level opened.
        std::array<int32_t, 3> upgradesAtLoad{};
        bool loadRead = false;
        bool reported = false;
    };

    // What is left and saved at the decision.
    struct Outcome {
        bool won = false;
        double at = 0.0;  // game time
        float health = 0.f, maxHealth = 0.f;
        std::array<int32_t, 3> upgrades{};
    };

    static std::string Line(const Attempt& attempt, const Outcome& outcome);

    const Attempt& Current() const { return _attempt; }
    int Level() const { return _level; }

private:
    std::ostream& _out;
    int _level = 0;  // from the last level-started report; a retry keeps it
    Attempt _attempt;
    std::optional<Outcome> _decided;  // of the current attempt, line not yet written
    std::string _lastBus;  // the bus event raised just before, and its frame
    long long _lastBusFrame = -1;
};
