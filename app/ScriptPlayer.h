#pragma once
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Script.h"

class GameSession;

// Plays a parsed script into a session: before each frame, the commands due
// by the end of that frame go into it; a quit ends the run at its time.
class ScriptPlayer {
public:
    ScriptPlayer() = default;
    ScriptPlayer(Script script, std::string fileName) : _script(std::move(script)), _fileName(std::move(fileName)) {}

    // Reads and parses the file; on failure writes why to `errors`.
    static std::optional<ScriptPlayer> Load(const std::string& fileName, std::ostream& errors);
    // The same, or a player with nothing to play when no file is named.
    static std::optional<ScriptPlayer> LoadIfNamed(const std::string& fileName, std::ostream& errors) {
        return fileName.empty() ? std::optional<ScriptPlayer>(ScriptPlayer()) : Load(fileName, errors);
    }

    // Whether `screen` commands set the session's screen (headless); a window
    // keeps its own size.
    void SetFollowScreen(bool follow) { _followScreen = follow; }

    // Dispatches the commands due by now + dt; false once a quit is reached.
    // A tap on a UI object that is not there is skipped and counted.
    bool Dispatch(GameSession& session, double now, double dt);
    // One line per UI object that taps missed, with its first miss and the
    // count, for the first MaxReportedObjects of them; one line for the rest.
    void ReportSkippedTaps(std::ostream& errors) const;

    static constexpr size_t MaxReportedObjects = 10;

    bool Finished() const { return _next >= _script.commands.size(); }
    const ScriptSettings& Settings() const { return _script.settings; }
    const std::string& FileName() const { return _fileName; }

private:
    // The taps on one missing UI object.
    struct SkippedTaps {
        std::string object;
        int firstLine = 0;
        double firstTime = 0.0;  // the script's time of the first tap
        int lastLine = 0;
        size_t count = 0;
    };

    void Skip(const ScriptCommand& tap);

    Script _script;
    std::string _fileName;
    bool _followScreen = true;
    size_t _next = 0;
    std::vector<SkippedTaps> _skipped;           // in the order of their first miss
    std::map<std::string, size_t> _skippedIndex;  // object name -> its place in _skipped
};
