/*
 * Reads a script file within a size limit and feeds its commands to a GameSession frame by frame.
 * Load reports any failure on `errors` and returns nothing; otherwise the player keeps the parsed
 * script and a cursor, _next, that only moves forward, so Dispatch has to be called once before
 * each frame with times that do not go back. Taps on objects the session does not find are tallied
 * by Skip, to be printed later by ReportSkippedTaps.
 */
#include "app/ScriptPlayer.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include "app/GameSession.h"
#include "engine/core/ShownText.h"
#include "engine/data/JsonFile.h"

std::optional<ScriptPlayer> ScriptPlayer::Load(const std::string& fileName, std::ostream& errors) {
    // A directory opens as a stream that reads nothing: it would pass for an
    // empty script. Pipes (a script made on the fly by the shell) are fine.
    std::error_code ec;
    const auto status = std::filesystem::status(fileName, ec);
    if (ec || std::filesystem::is_directory(status)) {
        errors << "volley: cannot read the script '" << engine::EscapeControls(fileName) << "': "
               << (ec ? ec.message() : std::string("it is a directory")) << "\n";
        return std::nullopt;
    }
    std::ifstream in(fileName, std::ios::binary);
    std::string text;
    // A last block shorter than the buffer makes read() fail although it delivered bytes, so
    // gcount() lets it in: 5000 bytes arrive as 4096 and then 904.
    char buffer[4096];
    // Bounded as level files are: a device or an endless pipe would
    // otherwise fill the memory. One byte past the limit tells.
    while (text.size() <= engine::data::MaxDataFileBytes && (in.read(buffer, sizeof buffer) || in.gcount() > 0))
        text.append(buffer, static_cast<size_t>(in.gcount()));
    if (text.size() > engine::data::MaxDataFileBytes) {
        errors << "volley: cannot read the script '" << engine::EscapeControls(fileName)
               << "': it is larger than the limit of " << engine::data::MaxDataFileBytes << " bytes\n";
        return std::nullopt;
    }
    // Below the limit, the loop ends only when a read gives nothing. At the real end eof is set; a
    // file that did not open has failed without it.
    if (!in.eof() || in.bad()) {
        errors << "volley: cannot read the script '" << engine::EscapeControls(fileName) << "'\n";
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
    // Commands due by the end of the coming frame go into it; a quit ends
    // the run once its time has been reached.
    const auto& commands = _script.commands;
    while (_next < commands.size() && commands[_next].time <= now + dt + 1e-9) {
        const ScriptCommand& c = commands[_next];
        // The quit is not consumed, so each later call meets it again and nothing sorted after it
        // is played. With dt 0.02 and a quit at 1.01, the call at 1.00 returns true and that frame
        // runs; the call at 1.02 returns false.
        if (c.kind == ScriptCommand::Kind::Quit) return now + 1e-9 < c.time;
        ++_next;
        switch (c.kind) {
            case ScriptCommand::Kind::TapPoint: session.Tap(c.x, c.y); break;
            case ScriptCommand::Kind::TapObject:
                if (!session.TapObject(c.object)) Skip(c);
                break;
            case ScriptCommand::Kind::Press: session.Press(c.x, c.y); break;
            case ScriptCommand::Kind::Release: session.Release(c.x, c.y); break;
            case ScriptCommand::Kind::Blur: session.Blur(); break;
            case ScriptCommand::Kind::Screen:
                // Consumed even when it is not followed, so that the commands behind it still get
                // their turn.
                if (_followScreen) session.SetScreenSize({c.x, c.y});
                break;
            case ScriptCommand::Kind::Quit: break;
        }
    }
    return true;
}

void ScriptPlayer::Skip(const ScriptCommand& tap) {
    // Maps the name to an index and not a pointer, since _skipped may move its elements as it
    // grows. A new entry starts with count 0 and is counted below like a repeat.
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
        // Entries stand in the order of their first skip, so the earliest objects get a line each
        // and the others only add to the totals.
        if (i >= MaxReportedObjects) {
            ++restObjects;
            restTaps += s.count;
            continue;
        }
        errors << "volley: " << _fileName << ":" << s.firstLine << ": no UI object named '" << engine::ShownText(s.object)
               << "' in the scene at " << s.firstTime << " s";
        if (s.count > 1) errors << "; " << s.count << " taps on it were skipped, the last on line " << s.lastLine;
        errors << "\n";
    }
    if (restObjects > 0) {
        errors << "volley: " << _fileName << ": and " << restTaps << " taps on " << restObjects
               << " more UI objects that were not in the scene\n";
    }
}
