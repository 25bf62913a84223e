/*
 * Collects a run as script lines in one string, in the order of the calls, and touches the disk
 * only in Write, long after the constructor has planned the path once.
 */
#include "app/Recorder.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "app/OutputFile.h"

namespace {

std::string Time(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", seconds);
    return text;
}

}  // namespace

Recorder::Recorder(std::string path, float dt) : _path(std::move(path)), _dt(dt) {
    PlanOutputOrRefuse(_path, "record");
    _text = "# A game of volley: replay it with volley --headless --script " +
            std::filesystem::path(_path).filename().string() + "\n";
}

void Recorder::Setting(const std::string& line) { _text += line + "\n"; }

void Recorder::Command(double now, const std::string& command) {
    // With dt 0.02, a command at now 1.0 is stamped 1.010000, inside the frame from 1.0 to 1.02
    // and further from both ends than six decimals can shift it.
    _text += Time(now + _dt * 0.5) + " " + command + "\n";
}

void Recorder::Write(double now, const RunCheck& check) {
    // The quit goes in the middle of the last frame: the replay runs that
    // frame and no other.
    _text += Time(now - _dt * 0.5 > 0.0 ? now - _dt * 0.5 : 0.0) + " quit\n";
    _text += "expect " + check.Text() + "\n";
    if (const std::string problem = WriteOutputFile(_path, _text); !problem.empty())
        throw std::runtime_error("cannot write the record '" + _path + "': " + problem);
}
