#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The command line of `volley`.
struct Options {
    bool headless = false;
    bool autoplay = false;
    bool report = false;               // a line per level played (headless)
    std::string dataDir;               // empty: the shipped data
    std::string saveDir;               // empty: the platform's save directory
    uint32_t seed = 0;
    float dt = 1.f / 60.f;             // frame time, seconds
    std::optional<double> seconds;     // unscaled seconds to run; none: until told to quit
    std::string script;
    std::string trace;                 // "-" for standard output
    int scene = 0;
    std::vector<std::pair<std::string, int32_t>> prefs;
    std::string record;                // write the run's input as a replayable script
    std::string screenshot;
    std::optional<double> screenshotAt;
    // Pixels of the window and of a screenshot; portrait like a phone.
    int width = 540, height = 960;

    // Not on the command line: the options given there ("--seed"), the values
    // a replayed record's save held when it began (stored without a trace,
    // as a save that already held them), and whether the trace is digested
    // (a record, or a replay that checks itself).
    std::set<std::string> given;
    std::vector<std::pair<std::string, int32_t>> saved;
    bool digestTrace = false;
};

// The latest frame a screenshot is taken at: --at / --dt at most this, so
// that a picture never costs more than a few seconds of running frames
// (600 s at the default frame time).
inline constexpr double MaxScreenshotFrames = 36000;

// Parses the command line. On bad input returns nothing and writes a clear
// message to `error`; `exitCode` is then 2 (0 for --help, with the help text).
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& message, int& exitCode);
