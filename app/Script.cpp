#include "app/Script.h"

#include <algorithm>
#include <cmath>
#include <sstream>

std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, const std::string& fileName,
                                                      std::string& error) {
    std::vector<ScriptCommand> commands;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& what) {
        error = fileName + ":" + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string timeText, verb;
        if (!(words >> timeText)) continue;
        ScriptCommand c;
        c.line = number;
        try {
            size_t used = 0;
            c.time = std::stod(timeText, &used);
            if (used != timeText.size() || !std::isfinite(c.time) || c.time < 0) throw std::invalid_argument("time");
        } catch (const std::exception&) {
            return fail("expected a time in seconds (a number of 0 or more), found '" + timeText + "'");
        }
        if (!(words >> verb)) return fail("expected 'tap' or 'quit' after the time");
        if (verb == "quit") {
            c.kind = ScriptCommand::Kind::Quit;
        } else if (verb == "tap") {
            std::string first;
            if (!(words >> first)) return fail("expected 'tap <x> <y>' or 'tap @<ObjectName>'");
            if (first.front() == '@') {
                c.kind = ScriptCommand::Kind::TapObject;
                c.object = first.substr(1);
                if (c.object.empty()) return fail("expected an object name after '@'");
            } else {
                c.kind = ScriptCommand::Kind::TapPoint;
                std::string second;
                if (!(words >> second)) return fail("expected 'tap <x> <y>' with two numbers");
                try {
                    size_t u1 = 0, u2 = 0;
                    c.x = std::stof(first, &u1);
                    c.y = std::stof(second, &u2);
                    if (u1 != first.size() || u2 != second.size() || !std::isfinite(c.x) || !std::isfinite(c.y))
                        throw std::invalid_argument("xy");
                } catch (const std::exception&) {
                    return fail("expected canvas pixel coordinates as two numbers, found '" + first + " " + second + "'");
                }
            }
        } else {
            return fail("unknown command '" + verb + "' (expected 'tap' or 'quit')");
        }
        std::string extra;
        if (words >> extra) return fail("unexpected '" + extra + "' at the end of the line");
        commands.push_back(c);
    }
    std::stable_sort(commands.begin(), commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return commands;
}
