#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A run's script: one command per line at a time on the run's clock (the
// game's unscaled time plus the time spent paused).
//   <rt> tap <x> <y>       press and release at canvas pixel (x, y)
//   <rt> tap @<Name>       tap the centre of the named UI object's rectangle
//   <rt> press <x> <y>     press at canvas pixel (x, y) (a finger held down)
//   <rt> release <x> <y>   release there
//   <rt> blur              the window lost focus: the game pauses; the next
//                          tap resumes it and is not given to the game
//   <rt> screen <w> <h>    the screen is w x h pixels from now on
//   <rt> quit              end the run
// A record (--record) starts with the settings it was played with and ends
// with what the run gave, so that a replay can check itself:
//   seed <n> | dt <seconds> | scene <n> | data <folder>
//   saved <KEY>=<value>    the save held this when the run began
//   pref <KEY>=<value>     as --pref
//   expect frames=<n> outcome=<phase> trace=<16 hex digits>
// A record gives each setting once (each KEY once for saved and pref).
// A folder or KEY that would not read back as one plain word (empty, or
// holding a space, a control character, '#', '"' or '=') is written in
// double quotes, with \" for a quote, \\ for a backslash, \n \t \r and
// \xHH for other control bytes:  data "/home/me/my levels"  pref "a key"=3
// '#' outside quotes starts a comment; blank lines are ignored.
struct ScriptCommand {
    enum class Kind { TapPoint, TapObject, Press, Release, Blur, Screen, Quit };
    double time = 0.0;
    Kind kind = Kind::Quit;
    float x = 0.f, y = 0.f;  // canvas pixels; screen pixels for Screen
    std::string object;
    int line = 0;
};

// What a run gave: checked against a record's `expect` line.
struct RunCheck {
    int64_t frames = 0;
    std::string outcome;
    uint64_t trace = 0;  // digest of every byte of the trace

    // "frames=<n> outcome=<phase> trace=<hex>"
    std::string Text() const;
    // The differences, one phrase each ("frames 120, recorded 121"); empty when they agree.
    std::string Differences(const RunCheck& recorded) const;
};

// The settings of a record, each with the line it was read from (0: not set).
struct ScriptSettings {
    template <typename T>
    struct Setting {
        T value{};
        int line = 0;
    };
    Setting<uint32_t> seed;
    Setting<float> dt;
    Setting<int> scene;
    Setting<std::string> data;
    std::vector<std::pair<std::string, int32_t>> saved, prefs;
    int savedLine = 0, prefsLine = 0;  // the first of each
    Setting<RunCheck> expect;

    bool Any() const { return seed.line || dt.line || scene.line || data.line || savedLine || prefsLine || expect.line; }
};

struct Script {
    ScriptSettings settings;
    std::vector<ScriptCommand> commands;  // in time order
};

// `text` as a record writes it: as it stands when it reads back as one plain
// word, otherwise quoted as described above.
std::string QuotedWord(std::string_view text);

// Parses a script; on error returns nothing and sets `error` to a message
// naming the file, the line and what was expected.
std::optional<Script> ParseScript(const std::string& text, const std::string& fileName, std::string& error);
