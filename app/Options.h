#pragma once
#include <cstdint>
#include <optional>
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
    std::string screenshot;
    std::optional<double> screenshotAt;
    // Pixels of the window and of a screenshot; portrait like a phone.
    int width = 540, height = 960;
};

// The latest frame a screenshot is taken at: --at / --dt at most this, so
// that a picture never costs more than a few seconds of running frames
// (600 s at the default frame time).
inline constexpr double MaxScreenshotFrames = 36000;

// Parses the command line. On bad input returns nothing and writes a clear
// message to `error`; `exitCode` is then 2 (0 for --help, with the help text).
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& message, int& exitCode);
