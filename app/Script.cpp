/*
 * Parses a script into settings and commands in time order, and formats and compares the check
 * that a record ends with. Each line is cut at '#' and split into words; a known setting name in
 * front makes it a setting, otherwise it must be a time followed by a verb. The first bad line
 * ends the parse with an error naming file and line, so a caller never gets half a script.
 * RunCheck::Text and ReadCheck write and read the same format and must change together.
 */
#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

// stod stops at the first character it cannot use, so the count it used must equal the length:
// "1.5" passes, "1.5s" does not. It also reads "nan" and "inf", which the finite test refuses. Its
// exceptions, for text without a number or a number out of range, become false.
bool ReadDouble(const std::string& text, double& value) {
    try {
        size_t used = 0;
        value = std::stod(text, &used);
        return used == text.size() && std::isfinite(value);
    } catch (const std::exception&) {
        return false;
    }
}

// The target type sets the range: for a uint32_t 4294967295 passes, while 4294967296 and -1 fail.
// from_chars skips no blanks and takes no plus sign, so " 5" and "+5" fail too.
template <typename T>
bool ReadWhole(const std::string& text, T& value, int base = 10) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The key is stored before the value is read, so entry is complete only when this returns true.
bool ReadKeyValue(const std::string& text, std::pair<std::string, int32_t>& entry) {
    const size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    entry.first = text.substr(0, eq);
    return ReadWhole(text.substr(eq + 1), entry.second);
}

// "frames=<n> outcome=<phase> trace=<hex>", in any order, all three.
bool ReadCheck(std::istringstream& words, RunCheck& check) {
    // Each flag is set once its field has been read. A repeated key therefore matches no branch
    // and reaches the last else, as an unknown key or an empty outcome does.
    bool frames = false, outcome = false, trace = false;
    for (std::string word; words >> word;) {
        const size_t eq = word.find('=');
        const std::string key = word.substr(0, eq), value = eq == std::string::npos ? "" : word.substr(eq + 1);
        if (key == "frames" && !frames) {
            frames = ReadWhole(value, check.frames) && check.frames >= 0;
            if (!frames) return false;
        } else if (key == "outcome" && !outcome && !value.empty()) {
            check.outcome = value;
            outcome = true;
        } else if (key == "trace" && !trace) {
            // Wants the full width that Text writes: 00000000000000ff is read as 255, but a bare
            // ff is refused.
            trace = value.size() == 16 && ReadWhole(value, check.trace, 16);
            if (!trace) return false;
        } else {
            return false;
        }
    }
    return frames && outcome && trace;
}

}  // namespace

std::string RunCheck::Text() const {
    // Sixteen hex digits and the terminator.
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016" PRIx64, trace);
    return "frames=" + std::to_string(frames) + " outcome=" + outcome + " trace=" + digest;
}

// This object is the run just played and the argument is the record. An empty result means they
// agree; otherwise it reads like "frames 120, recorded 121", with "; " between differences.
std::string RunCheck::Differences(const RunCheck& recorded) const {
    std::string out;
    auto add = [&](const std::string& what) { out += (out.empty() ? "" : "; ") + what; };
    if (frames != recorded.frames)
        add("frames " + std::to_string(frames) + ", recorded " + std::to_string(recorded.frames));
    if (outcome != recorded.outcome) add("outcome " + outcome + ", recorded " + recorded.outcome);
    if (trace != recorded.trace) {
        // The digest is the last field of Text, so what follows the last '=' is its digits in the
        // same padded form as in the script.
        const std::string mine = Text(), theirs = recorded.Text();
        add("trace " + mine.substr(mine.rfind('=') + 1) + ", recorded " + theirs.substr(theirs.rfind('=') + 1));
    }
    return out;
}

std::optional<Script> ParseScript(const std::string& text, const std::string& fileName, std::string& error) {
    Script script;
    ScriptSettings& settings = script.settings;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Reads number by reference, so the message names the line being parsed when it is called.
    auto fail = [&](const std::string& what) {
        error = fileName + ":" + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    // Two numbers after a command: canvas pixels, or the screen's size.
    auto readPoint = [](std::istringstream& words, float& x, float& y) {
        std::string first, second;
        double a = 0, b = 0;
        if (!(words >> first >> second) || !ReadDouble(first, a) || !ReadDouble(second, b)) return false;
        x = static_cast<float>(a);
        y = static_cast<float>(b);
        // Tested again as floats, since 1e300 is a finite double but does not fit a float.
        return std::isfinite(x) && std::isfinite(y);
    };
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so that the numbers in messages
        // match the file.
        ++number;
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) continue;

        // A setting: a word instead of a time.
        if (first == "seed" || first == "dt" || first == "scene" || first == "data" || first == "saved" ||
            first == "pref" || first == "expect") {
            std::string value;
            if (first == "expect") {
                // Only 'expect' may not be repeated. A later seed, dt, scene or data line replaces
                // the earlier one, and saved and pref lines add up.
                if (settings.expect.line) return fail("a second 'expect' line (the first is line " +
                                                      std::to_string(settings.expect.line) + ")");
                if (!ReadCheck(words, settings.expect.value))
                    return fail("expected 'expect frames=<n> outcome=<phase> trace=<16 hex digits>'");
                settings.expect.line = number;
                // ReadCheck has read the line to its end, so the test for extra words below is not
                // needed.
                continue;
            }
            if (!(words >> value)) return fail("expected a value after '" + first + "'");
            if (first == "seed") {
                if (!ReadWhole(value, settings.seed.value)) return fail("expected a seed from 0 to 4294967295, found '" + value + "'");
                settings.seed.line = number;
            } else if (first == "dt") {
                double dt = 0;
                // Compared as a double, before narrowing could move a value at either limit.
                if (!ReadDouble(value, dt) || dt < 0.0001 || dt > 1.0)
                    return fail("expected a frame time from 0.0001 to 1 seconds, found '" + value + "'");
                settings.dt = {static_cast<float>(dt), number};
            } else if (first == "scene") {
                if (!ReadWhole(value, settings.scene.value) || settings.scene.value < 0)
                    return fail("expected a scene number of 0 or more, found '" + value + "'");
                settings.scene.line = number;
            } else if (first == "data") {
                // The value is a single word: a path with a blank in it leaves a second word, and
                // the line is refused below.
                settings.data = {value, number};
            } else {
                std::pair<std::string, int32_t> entry;
                if (!ReadKeyValue(value, entry))
                    return fail("expected " + first + " KEY=VALUE with a 32-bit whole number, found '" + value + "'");
                auto& list = first == "saved" ? settings.saved : settings.prefs;
                int& firstLine = first == "saved" ? settings.savedLine : settings.prefsLine;
                if (list.empty()) firstLine = number;
                list.push_back(entry);
            }
            std::string extra;
            if (words >> extra) return fail("unexpected '" + extra + "' at the end of the line");
            continue;
        }

        ScriptCommand c;
        c.line = number;
        // A misspelt setting also ends up here, which is why the message mentions settings as well
        // as times.
        if (!ReadDouble(first, c.time) || c.time < 0)
            return fail("expected a time in seconds (a number of 0 or more) or a setting, found '" + first + "'");
        std::string verb;
        if (!(words >> verb)) return fail("expected 'tap', 'press', 'release', 'blur', 'screen' or 'quit' after the time");
        if (verb == "quit") {
            c.kind = ScriptCommand::Kind::Quit;
        } else if (verb == "blur") {
            c.kind = ScriptCommand::Kind::Blur;
        } else if (verb == "screen") {
            c.kind = ScriptCommand::Kind::Screen;
            // The numbers are read as floats, so whole pixels need a test of their own: 1080 1920
            // passes, 1080.5 1920 does not.
            if (!readPoint(words, c.x, c.y) || c.x < 1.f || c.y < 1.f || c.x > 16384.f || c.y > 16384.f ||
                c.x != std::floor(c.x) || c.y != std::floor(c.y))
                return fail("expected 'screen <width> <height>' in whole pixels, 1 to 16384");
        } else if (verb == "press" || verb == "release") {
            c.kind = verb == "press" ? ScriptCommand::Kind::Press : ScriptCommand::Kind::Release;
            if (!readPoint(words, c.x, c.y)) return fail("expected '" + verb + " <x> <y>' with two numbers");
        } else if (verb == "tap") {
            std::string target;
            if (!(words >> target)) return fail("expected 'tap <x> <y>' or 'tap @<ObjectName>'");
            if (target.front() == '@') {
                c.kind = ScriptCommand::Kind::TapObject;
                c.object = target.substr(1);
                if (c.object.empty()) return fail("expected an object name after '@'");
            } else {
                c.kind = ScriptCommand::Kind::TapPoint;
                std::string second;
                if (!(words >> second)) return fail("expected 'tap <x> <y>' with two numbers");
                // The first word is already taken from the line, to tell a name from a number.
                // Joining it with the second, as in "540 960", lets readPoint check both together.
                std::istringstream both(target + " " + second);
                if (!readPoint(both, c.x, c.y))
                    return fail("expected canvas pixel coordinates as two numbers, found '" + target + " " + second + "'");
            }
        } else {
            return fail("unknown command '" + verb + "' (expected 'tap', 'press', 'release', 'blur', 'screen' or 'quit')");
        }
        std::string extra;
        if (words >> extra) return fail("unexpected '" + extra + "' at the end of the line");
        script.commands.push_back(c);
    }
    // The sort is stable, so commands with equal times keep their order in the file: a press and a
    // release both at 1.0 stay in that order.
    std::stable_sort(script.commands.begin(), script.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return script;
}
