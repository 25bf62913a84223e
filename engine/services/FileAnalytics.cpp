#include "engine/services/FileAnalytics.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>

namespace engine {

namespace {
// Key order as written, for people reading the file.
using Line = nlohmann::ordered_json;

std::string Dump(const Line& line) { return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }
}  // namespace

FileAnalytics::FileAnalytics(std::filesystem::path directory, std::ostream& errors)
    : _path(std::move(directory) / FileName), _errors(&errors) {}

FileAnalytics::FileAnalytics(std::filesystem::path directory) : FileAnalytics(std::move(directory), std::cerr) {}

void FileAnalytics::SendLevelStarted(const std::string& label) {
    Line line;
    line["event"] = "level_started";
    line["label"] = label;
    Append(Dump(line));
}

void FileAnalytics::SendLevelFinished(bool completed, float score, const std::string& label) {
    Line line;
    line["event"] = "level_finished";
    line["completed"] = completed;
    line["score"] = score;
    line["label"] = label;
    Append(Dump(line));
}

void FileAnalytics::Append(const std::string& line) {
    // Opened on first use, and again after a failure, so that a directory
    // that appears later still gets the reports that follow.
    if (!_file) {
        _file.reset(std::fopen(_path.c_str(), "a"));
        if (!_file) {
            ReportFailure(std::string("cannot open it: ") + std::strerror(errno));
            return;
        }
    }
    // One call per line, so a failing disk is less likely to leave half a line.
    const std::string text = line + "\n";
    const bool written = std::fputs(text.c_str(), _file.get()) >= 0 && std::fflush(_file.get()) == 0;
    if (!written) {
        ReportFailure(std::string("cannot write to it: ") + std::strerror(errno));
        _file.reset();
    }
}

void FileAnalytics::ReportFailure(const std::string& what) {
    if (_failureReported) return;
    _failureReported = true;
    *_errors << "analytics: " << _path.string() << ": " << what << "; reports are not kept\n";
}

}  // namespace engine
