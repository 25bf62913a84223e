/*
 * Builds the script as text in memory and hands it to an atomic replace in Write, the last call.
 * The constructor tests the path and adds the heading; after that, lines stand in the order of the
 * calls.
 */
#include "app/Recorder.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "app/RunErrors.h"
#include "engine/services/AtomicFile.h"

namespace {

// Six decimals still show half a frame at the shortest --dt: half of 0.0001 is 0.000050.
std::string Time(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", seconds);
    return text;
}

}  // namespace

Recorder::Recorder(std::string path, float dt) : _path(std::move(path)), _dt(dt) {
    namespace fs = std::filesystem;
    const fs::path target(_path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    if (fs::is_directory(target, ec)) throw UsageError("cannot write the record '" + _path + "': it is a directory");
    if (!fs::is_directory(folder, ec) || ::access(folder.c_str(), W_OK) != 0)
        throw UsageError("cannot write the record '" + _path + "': no folder '" + folder.string() + "' to write in");
    _text = "# A game of volley: replay it with volley --headless --script " + target.filename().string() + "\n";
}

void Recorder::Setting(const std::string& line) { _text += line + "\n"; }

// With a dt of 0.02, a command taken at 1.00 is stamped 1.010000, inside the frame from 1.00 to
// 1.02.
void Recorder::Command(double now, const std::string& command) {
    _text += Time(now + _dt * 0.5) + " " + command + "\n";
}

// A run that ended at time 0 would put the quit before 0, a time ParseScript refuses, so it is
// held at 0.
void Recorder::Write(double now, const RunCheck& check) {
    // The quit goes in the middle of the last frame: the replay runs that
    // frame and no other.
    _text += Time(now - _dt * 0.5 > 0.0 ? now - _dt * 0.5 : 0.0) + " quit\n";
    _text += "expect " + check.Text() + "\n";
    if (const std::string problem = engine::ReplaceFileAtomically(std::filesystem::absolute(_path), _text);
        !problem.empty())
        throw std::runtime_error("cannot write the record '" + _path + "': " + problem);
}
