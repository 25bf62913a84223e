/*
 * Turns script text into settings and time-ordered commands, and writes the pieces of a record
 * that must read back the same. ParseScript takes the text line by line: SplitWords undoes the
 * quoting, the first word decides between a setting and a timed command, and the first error ends
 * the parse with no script at all. QuotedWord and RunCheck::Text are the writing side of
 * SplitWords and ReadCheck, so a change to either format has to be made in both halves.
 */
#include "app/Script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "engine/core/ShownText.h"

namespace {

// True only when the whole word is one finite number. std::stod throws on an empty word or one out
// of range, stops early at "1.5x" (used is 3, the size 4), and accepts "inf" and "nan", which the
// last test turns away.
bool ReadDouble(const std::string& text, double& value) {
    try {
        size_t used = 0;
        value = std::stod(text, &used);
        return used == text.size() && std::isfinite(value);
    } catch (const std::exception&) {
        return false;
    }
}

template <typename T>
bool ReadWhole(const std::string& text, T& value, int base = 10) {
    // from_chars skips no leading space, takes no plus sign and reports a number too large for T
    // through ec. "12x" is refused because end stops before the x, though value has already been
    // set to 12, so callers must not use it after false.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// A word of a line: as it stands, or begun by a quoted part (see QuotedWord).
struct Word {
    std::string text;
    size_t quoted = 0;  // bytes of `text` that came from the quotes
};

// What a message shows of a word: a word may be megabytes long or hold a
// terminal's escape sequences, so only a short, escaped excerpt.
std::string Shown(const std::string& text) { return engine::ShownText(text); }

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Splits a line into words; '#' outside quotes starts a comment. Empty with
// `error` set when a quoted part is not closed or holds an unknown escape.
std::vector<Word> SplitWords(const std::string& line, std::string& error) {
    std::vector<Word> words;
    const size_t n = line.size();
    size_t i = 0;
    // '\r' counts as space, so lines ending in CR LF read like those ending in LF alone.
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    while (true) {
        while (i < n && space(line[i])) ++i;
        if (i == n || line[i] == '#') return words;
        Word word;
        // A quote opens a quoted part only at the start of a word; further in, it is an ordinary
        // character.
        if (line[i] == '"') {
            const size_t open = i++;
            for (;; ++i) {
                if (i == n) {
                    error = "a quoted value begun at column " + std::to_string(open + 1) + " has no closing '\"'";
                    return {};
                }
                const char c = line[i];
                if (c == '"') break;
                if (c != '\\') {
                    word.text += c;
                    continue;
                }
                // A backslash that ends the line gives '\0' here, which matches no escape and so
                // ends in the error below.
                const char e = i + 1 < n ? line[++i] : '\0';
                if (e == '"' || e == '\\') word.text += e;
                else if (e == 'n') word.text += '\n';
                else if (e == 't') word.text += '\t';
                else if (e == 'r') word.text += '\r';
                else if (e == 'x' && i + 2 < n && IsHex(line[i + 1]) && IsHex(line[i + 2])) {
                    word.text += static_cast<char>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
                    // i stands on the x; two steps put it on the second hex digit, and the loop's
                    // own ++i moves past it. So \x41 adds one 'A'.
                    i += 2;
                } else {
                    error = "unknown escape at column " + std::to_string(i) +
                            " in a quoted value (expected \\\", \\\\, \\n, \\t, \\r or \\xHH)";
                    return {};
                }
            }
            ++i;
            // Text right behind the closing quote joins the same word: "a key"=3 becomes the text
            // a key=3 with quoted 5, which tells ReadKeyValue where the key's own bytes end.
            word.quoted = word.text.size();
        }
        while (i < n && !space(line[i]) && line[i] != '#') word.text += line[i++];
        words.push_back(std::move(word));
    }
}

// KEY=VALUE; a quoted key may hold '=' itself.
bool ReadKeyValue(const Word& word, std::pair<std::string, int32_t>& entry) {
    // Searching from `quoted` skips any '=' inside the quotes: "a=b"=3 has the text a=b=3 and
    // quoted 3, so the key is a=b and the value 3. An unquoted word has quoted 0 and splits at its
    // first '='.
    const size_t eq = word.text.find('=', word.quoted);
    if (eq == std::string::npos || eq == 0) return false;
    entry.first = word.text.substr(0, eq);
    return ReadWhole(word.text.substr(eq + 1), entry.second);
}

// "frames=<n> outcome=<phase> trace=<hex>", in any order, all three.
bool ReadCheck(const std::vector<Word>& words, size_t from, RunCheck& check) {
    // Each flag also blocks a repeat: a second frames= matches no branch and falls through to the
    // final refusal.
    bool frames = false, outcome = false, trace = false;
    for (size_t i = from; i < words.size(); ++i) {
        const std::string& word = words[i].text;
        const size_t eq = word.find('=');
        // Without an '=' the whole word becomes the key and the value is empty, which no branch
        // accepts.
        const std::string key = word.substr(0, eq), value = eq == std::string::npos ? "" : word.substr(eq + 1);
        if (key == "frames" && !frames) {
            frames = ReadWhole(value, check.frames) && check.frames >= 0;
            if (!frames) return false;
        } else if (key == "outcome" && !outcome && !value.empty()) {
            check.outcome = value;
            outcome = true;
        } else if (key == "trace" && !trace) {
            // Exactly 16 digits, as RunCheck::Text pads them, so a digest that lost some digits is
            // refused and not read as a smaller number.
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
    // 16 hex digits and the terminating null.
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016" PRIx64, trace);
    return "frames=" + std::to_string(frames) + " outcome=" + outcome + " trace=" + digest;
}

std::string RunCheck::Differences(const RunCheck& recorded) const {
    std::string out;
    auto add = [&](const std::string& what) { out += (out.empty() ? "" : "; ") + what; };
    if (frames != recorded.frames)
        add("frames " + std::to_string(frames) + ", recorded " + std::to_string(recorded.frames));
    if (outcome != recorded.outcome) add("outcome " + outcome + ", recorded " + recorded.outcome);
    if (trace != recorded.trace) {
        // Takes the digests from the text form so that the message shows them as the record does.
        // The trace comes last in it, so the last '=' is the right one whatever the outcome holds.
        const std::string mine = Text(), theirs = recorded.Text();
        add("trace " + mine.substr(mine.rfind('=') + 1) + ", recorded " + theirs.substr(theirs.rfind('=') + 1));
    }
    return out;
}

std::string QuotedWord(std::string_view text) {
    const bool plain = !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
        // Unsigned, because where char is signed the bytes of a UTF-8 letter would be negative and
        // count as control characters.
        const auto u = static_cast<unsigned char>(c);
        // '=' forces quotes so that ReadKeyValue cannot split a key in its middle. A backslash
        // alone does not, since SplitWords reads escapes only inside quotes.
        return u <= ' ' || u == 0x7f || c == '#' || c == '"' || c == '=';
    });
    if (plain) return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (u < ' ' || u == 0x7f) {
            char hex[5];
            // Always two digits, as SplitWords requires: byte 1 becomes \x01. That is four
            // characters and the null.
            std::snprintf(hex, sizeof hex, "\\x%02x", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::optional<Script> ParseScript(const std::string& text, const std::string& fileName, std::string& error) {
    Script script;
    ScriptSettings& settings = script.settings;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Captures by reference, so the message carries the number of the line being read at the time
    // of the call.
    auto fail = [&](const std::string& what) {
        error = engine::EscapeControls(fileName) + ":" + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    // Two numbers after a command: canvas pixels, or the screen's size.
    auto readPoint = [](const std::string& first, const std::string& second, float& x, float& y) {
        double a = 0, b = 0;
        if (!ReadDouble(first, a) || !ReadDouble(second, b)) return false;
        x = static_cast<float>(a);
        y = static_cast<float>(b);
        // Checked again after narrowing: 1e300 is a finite double but no finite float.
        return std::isfinite(x) && std::isfinite(y);
    };
    // The line each setting was first given on; a second one is refused
    // rather than one of them silently taken.
    std::map<std::string, int> seen;
    while (std::getline(in, line)) {
        ++number;
        std::string splitError;
        const std::vector<Word> words = SplitWords(line, splitError);
        if (!splitError.empty()) return fail(splitError);
        if (words.empty()) continue;
        // The i-th word, or nothing past the end.
        auto word = [&](size_t i) -> const std::string* { return i < words.size() ? &words[i].text : nullptr; };
        const std::string& first = words[0].text;

        // A setting: a word instead of a time.
        if (first == "seed" || first == "dt" || first == "scene" || first == "data" || first == "saved" ||
            first == "pref" || first == "expect") {
            // The first line of the same setting, 0 when it is new.
            auto again = [&](const std::string& what) {
                // Lines count from 1, which leaves 0 free to mean new. try_emplace keeps the
                // earlier entry, so the message can name the first line.
                const auto [it, added] = seen.try_emplace(what, number);
                return added ? 0 : it->second;
            };
            auto twice = [&](const std::string& what, int firstLine) {
                return fail("a second " + what + " line (the first is line " + std::to_string(firstLine) +
                            "); a record gives each setting once");
            };
            if (first == "expect") {
                // Handled before the other settings because it takes three words where they take
                // one; ReadCheck itself refuses any extra word.
                if (settings.expect.line) return fail("a second 'expect' line (the first is line " +
                                                      std::to_string(settings.expect.line) + ")");
                if (!ReadCheck(words, 1, settings.expect.value))
                    return fail("expected 'expect frames=<n> outcome=<phase> trace=<16 hex digits>'");
                settings.expect.line = number;
                continue;
            }
            if (!word(1)) return fail("expected a value after '" + first + "'");
            const std::string& value = *word(1);
            // These two may come many times with different keys, so their check for repeats waits
            // until the key has been read.
            if (first != "saved" && first != "pref")
                if (const int firstLine = again(first)) return twice("'" + first + "'", firstLine);
            if (first == "seed") {
                // The field is a uint32_t, so ReadWhole itself refuses both -1 and 4294967296.
                if (!ReadWhole(value, settings.seed.value)) return fail("expected a seed from 0 to 4294967295, found '" + Shown(value) + "'");
                settings.seed.line = number;
            } else if (first == "dt") {
                double dt = 0;
                // The range is tested on the double, before rounding to float could move a value
                // across a limit.
                if (!ReadDouble(value, dt) || dt < 0.0001 || dt > 1.0)
                    return fail("expected a frame time from 0.0001 to 1 seconds, found '" + Shown(value) + "'");
                settings.dt = {static_cast<float>(dt), number};
            } else if (first == "scene") {
                if (!ReadWhole(value, settings.scene.value) || settings.scene.value < 0)
                    return fail("expected a scene number of 0 or more, found '" + Shown(value) + "'");
                settings.scene.line = number;
            } else if (first == "data") {
                // Empty, it would stand for the shipped data.
                if (value.empty()) return fail("expected a folder after 'data', found an empty one");
                settings.data = {value, number};
            } else {
                std::pair<std::string, int32_t> entry;
                if (!ReadKeyValue(words[1], entry))
                    return fail("expected " + first + " KEY=VALUE with a 32-bit whole number, found '" + Shown(value) + "'");
                // The setting's name is part of the map key, so `saved A=1` and `pref A=1` do not
                // clash, while a second `saved A` does.
                if (const int firstLine = again(first + " " + entry.first))
                    return twice("'" + first + " " + Shown(entry.first) + "'", firstLine);
                auto& list = first == "saved" ? settings.saved : settings.prefs;
                int& firstLine = first == "saved" ? settings.savedLine : settings.prefsLine;
                // Set with the first entry only, so the line is nonzero exactly when the list
                // holds something; ScriptSettings::Any and Replay rely on that.
                if (list.empty()) firstLine = number;
                list.push_back(entry);
            }
            if (const std::string* extra = word(2)) return fail("unexpected '" + Shown(*extra) + "' at the end of the line");
            continue;
        }

        ScriptCommand c;
        c.line = number;
        // ReadDouble lets no NaN through, which the sort at the end needs: a NaN time would break
        // its ordering.
        if (!ReadDouble(first, c.time) || c.time < 0)
            return fail("expected a time in seconds (a number of 0 or more) or a setting, found '" + Shown(first) + "'");
        if (!word(1)) return fail("expected 'tap', 'press', 'release', 'blur', 'screen' or 'quit' after the time");
        const std::string& verb = *word(1);
        // The index of the first word past the command. Time and verb make 2; each branch with
        // arguments raises it, and whatever stands at that index is reported as extra.
        size_t used = 2;
        if (verb == "quit") {
            c.kind = ScriptCommand::Kind::Quit;
        } else if (verb == "blur") {
            c.kind = ScriptCommand::Kind::Blur;
        } else if (verb == "screen") {
            c.kind = ScriptCommand::Kind::Screen;
            used = 4;
            // The tests for words 2 and 3 must come first, as word() gives null past the end of
            // the line.
            if (!word(2) || !word(3) || !readPoint(*word(2), *word(3), c.x, c.y) || c.x < 1.f || c.y < 1.f ||
                c.x > 16384.f || c.y > 16384.f || c.x != std::floor(c.x) || c.y != std::floor(c.y))
                return fail("expected 'screen <width> <height>' in whole pixels, 1 to 16384");
        } else if (verb == "press" || verb == "release") {
            c.kind = verb == "press" ? ScriptCommand::Kind::Press : ScriptCommand::Kind::Release;
            used = 4;
            if (!word(2) || !word(3) || !readPoint(*word(2), *word(3), c.x, c.y))
                return fail("expected '" + verb + " <x> <y>' with two numbers");
        } else if (verb == "tap") {
            if (!word(2)) return fail("expected 'tap <x> <y>' or 'tap @<ObjectName>'");
            const std::string& target = *word(2);
            if (target.front() == '@') {
                c.kind = ScriptCommand::Kind::TapObject;
                c.object = target.substr(1);
                used = 3;
                if (c.object.empty()) return fail("expected an object name after '@'");
            } else {
                c.kind = ScriptCommand::Kind::TapPoint;
                used = 4;
                if (!word(3)) return fail("expected 'tap <x> <y>' with two numbers");
                if (!readPoint(target, *word(3), c.x, c.y))
                    return fail("expected canvas pixel coordinates as two numbers, found '" + Shown(target + " " + *word(3)) +
                                "'");
            }
        } else {
            return fail("unknown command '" + Shown(verb) +
                        "' (expected 'tap', 'press', 'release', 'blur', 'screen' or 'quit')");
        }
        if (const std::string* extra = word(used)) return fail("unexpected '" + Shown(*extra) + "' at the end of the line");
        script.commands.push_back(c);
    }
    // Stable, so commands with equal times keep their order in the file: a press and a release
    // both at 1.0 stay in that order. ScriptPlayer::Dispatch depends on the time order, since it
    // stops at the first command not yet due.
    std::stable_sort(script.commands.begin(), script.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return script;
}
