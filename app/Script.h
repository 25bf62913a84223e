#pragma once
#include <optional>
#include <string>
#include <vector>

// A headless run's script: one command per line at an unscaled time.
//   <rt> tap <x> <y>     tap at canvas pixel (x, y)
//   <rt> tap @<Name>     tap the centre of the named UI object's rectangle
//   <rt> quit            end the run
// '#' starts a comment; blank lines are ignored.
struct ScriptCommand {
    enum class Kind { TapPoint, TapObject, Quit };
    double time = 0.0;
    Kind kind = Kind::Quit;
    float x = 0.f, y = 0.f;
    std::string object;
    int line = 0;
};

// Parses a script; on error returns nothing and sets `error` to a message
// naming the file, the line and what was expected.
std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, const std::string& fileName,
                                                      std::string& error);
