#pragma once
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/Script.h"

class GameSession;

// Plays a parsed script into a session: before each frame, the taps due by
// the end of that frame go into it; a quit ends the run at its time.
class ScriptPlayer {
public:
    ScriptPlayer() = default;
    ScriptPlayer(std::vector<ScriptCommand> commands, std::string fileName)
        : _commands(std::move(commands)), _fileName(std::move(fileName)) {}

    // Reads and parses the file; on failure writes why to `errors`.
    static std::optional<ScriptPlayer> Load(const std::string& fileName, std::ostream& errors);

    // Dispatches the commands due by now + dt; false once a quit is reached.
    // A tap on a UI object that is not there is reported and skipped.
    bool Dispatch(GameSession& session, double now, double dt, std::ostream& errors);

    bool Finished() const { return _next >= _commands.size(); }

private:
    std::vector<ScriptCommand> _commands;
    std::string _fileName;
    size_t _next = 0;
};
