/*
 * Reads a script file into a player and feeds its commands to a session as the run's clock
 * advances. Load turns the file's text into commands through ParseScript, and Dispatch then walks
 * them with _next, which moves only forward, so it relies on their time order. A tap whose UI
 * object the session does not find goes to Skip, which keeps one tally per object name, and
 * ReportSkippedTaps prints those tallies.
 */
#include "app/ScriptPlayer.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include "app/GameSession.h"

std::optional<ScriptPlayer> ScriptPlayer::Load(const std::string& fileName, std::ostream& errors) {
    // A directory opens as a stream that reads nothing: it would pass for an
    // empty script. Pipes (a script made on the fly by the shell) are fine.
    std::error_code ec;
    const auto status = std::filesystem::status(fileName, ec);
    if (ec || std::filesystem::is_directory(status)) {
        errors << "volley: cannot read the script '" << fileName << "': "
               << (ec ? ec.message() : std::string("it is a directory")) << "\n";
        return std::nullopt;
    }
    std::ifstream in(fileName, std::ios::binary);
    std::string text;
    // The last, partly filled block makes read fail, so gcount decides whether there are still
    // bytes to keep.
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) text.append(buffer, static_cast<size_t>(in.gcount()));
    // Reaching the end is the one good way out of the loop. A file that never opened has not set
    // eof, so it is caught here too, while an empty file passes.
    if (!in.eof() || in.bad()) {
        errors << "volley: cannot read the script '" << fileName << "'\n";
        return std::nullopt;
    }
    std::string error;
    auto parsed = ParseScript(text, fileName, error);
    if (!parsed) {
        errors << "volley: " << error << "\n";
        return std::nullopt;
    }
    return ScriptPlayer(std::move(*parsed), fileName);
}

bool ScriptPlayer::Dispatch(GameSession& session, double now, double dt) {
    // Taps due by the end of the coming frame go into it; a quit ends the run
    // once its time has been reached.
    while (_next < _commands.size() && _commands[_next].time <= now + dt + 1e-9) {
        const ScriptCommand& c = _commands[_next];
        // A quit is not consumed, so nothing after it is played. A quit at 1.02 seen at now = 1.0
        // still lets that frame run; at now = 1.02 this gives false, and so does each later call.
        if (c.kind == ScriptCommand::Kind::Quit) return now + 1e-9 < c.time;
        ++_next;
        if (c.kind != ScriptCommand::Kind::TapObject) session.Tap(c.x, c.y);
        else if (!session.TapObject(c.object)) Skip(c);
    }
    return true;
}

void ScriptPlayer::Skip(const ScriptCommand& tap) {
    // The index offered is the place push_back fills next; for a name already known, try_emplace
    // keeps the old one. Misses on A, B, A leave A at place 0 with count 2 and B at place 1 with
    // count 1.
    const auto [it, added] = _skippedIndex.try_emplace(tap.object, _skipped.size());
    if (added) _skipped.push_back({tap.object, tap.line, tap.time, tap.line, 0});
    SkippedTaps& skipped = _skipped[it->second];
    skipped.lastLine = tap.line;
    ++skipped.count;
}

void ScriptPlayer::ReportSkippedTaps(std::ostream& errors) const {
    size_t restObjects = 0, restTaps = 0;
    for (size_t i = 0; i < _skipped.size(); ++i) {
        const SkippedTaps& s = _skipped[i];
        // With 12 missing objects, ten get a line of their own and the taps of the other two are
        // summed.
        if (i >= MaxReportedObjects) {
            ++restObjects;
            restTaps += s.count;
            continue;
        }
        errors << "volley: " << _fileName << ":" << s.firstLine << ": no UI object named '" << s.object
               << "' in the scene at " << s.firstTime << " s";
        if (s.count > 1) errors << "; " << s.count << " taps on it were skipped, the last on line " << s.lastLine;
        errors << "\n";
    }
    if (restObjects > 0) {
        errors << "volley: " << _fileName << ": and " << restTaps << " taps on " << restObjects
               << " more UI objects that were not in the scene\n";
    }
}
