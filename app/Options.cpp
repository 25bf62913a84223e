/*
 * Turns the command line into an Options value, or into a message and an exit code. CLI11 parses
 * the text and runs the per-option checks first; empty values, the data folder, saved keys, the
 * screenshot time and the size are examined after that, and combinations of options come last. The
 * first problem found ends the work, so one message is reported at a time.
 */
#include "app/Options.h"

#include <cstdio>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/core/ShownText.h"

namespace {

// Splits at the first '=' and wants a 32-bit number that fills the rest to its end. "coins=12"
// gives the key coins and 12; "coins=12x" stops at the x, "a=b=3" leaves "b=3", "coins=2147483648"
// overflows and "=5" has no key, so these four yield nothing.
std::optional<std::pair<std::string, int32_t>> ParsePref(const std::string& text) {
    const size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return std::nullopt;
    const std::string value = text.substr(eq + 1);
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    if (ec != std::errc() || end != value.data() + value.size() || value.empty()) return std::nullopt;
    return std::make_pair(text.substr(0, eq), v);
}

// NaN passes every range check (it compares false) and means no end; an
// infinity is no time either. Text that is no number at all is left to the
// option's own conversion, which says so.
const CLI::Validator Finite(
    [](std::string& text) {
        char* end = nullptr;
        // strtod turns an overflowing number such as 1e999 into infinity and also reads "nan", so
        // both reach isfinite and are refused.
        const double value = std::strtod(text.c_str(), &end);
        // CLI11 takes an empty string from a validator as a pass and other text as the error to
        // show.
        if (end == text.c_str() || *end != '\0' || std::isfinite(value)) return std::string();
        return "expected a finite number of seconds, got '" + text + "'";
    },
    "", "FINITE");

// Ahead of a number's other checks, which would call nothing out of range.
const CLI::Validator Given([](std::string& text) { return text.empty() ? std::string("needs a value") : std::string(); },
                           "", "GIVEN");

// Gives back an empty optional so that a caller can fill message and exitCode and leave in one
// return statement.
std::optional<Options> Refuse(const std::string& what, std::string& message, int& exitCode) {
    message = "volley: " + what + "\n";
    exitCode = 2;
    return std::nullopt;
}

}  // namespace

std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& message, int& exitCode) {
    Options o;
    CLI::App app{"Volley: a one-finger arena game. With no option it opens a window and plays from the saved progress."};
    app.set_version_flag("--version", "volley 0.1");
    std::vector<std::string> prefs;
    // The -1 is no time: both are read only after count() has shown that the option was given, and
    // the range checks keep negative values out.
    double seconds = -1.0, at = -1.0;
    app.add_flag("--headless", o.headless, "Run without a window");
    app.add_flag("--autoplay", o.autoplay, "Let the bot play: it taps as a player would, seeded by --seed");
    app.add_flag("--report", o.report, "With --headless: print one line per level played (outcome, time, kills, coins, ...)");
    app.add_option("--data", o.dataDir, "Data directory (default: the shipped data/)");
    app.add_option("--save-dir", o.saveDir, "Where progress is saved (default: $XDG_DATA_HOME/volley or ~/.local/share/volley)");
    app.add_option("--seed", o.seed, "Random seed")->check(Given)->check(CLI::NonNegativeNumber);
    app.add_option("--dt", o.dt, "Frame time in seconds (default 1/60)")->check(Given)->check(Finite)->check(CLI::Range(0.0001f, 1.0f));
    app.add_option("--seconds", seconds, "Unscaled seconds to run (default: until told to quit)")
        ->check(Given)
        ->check(Finite)
        ->check(CLI::Range(0.0, 1.0e7));
    app.add_option("--script", o.script, "Script of taps: lines '<rt> tap <x> <y>', '<rt> tap @Name', '<rt> quit'");
    app.add_option("--trace", o.trace, "Write the JSON Lines trace to FILE ('-' for standard output)");
    app.add_option("--scene", o.scene, "Start in scene N instead of scene 0")->check(Given)->check(CLI::NonNegativeNumber);
    app.add_option("--pref", prefs, "KEY=VALUE: store a saved integer before the first scene loads (repeatable)");
    app.add_option("--record", o.record, "Write the game's taps to FILE as a script that replays it with --headless --script FILE");
    app.add_option("--screenshot", o.screenshot, "Render the frame at --at seconds to this PNG, then exit");
    std::string size;
    app.add_option("--size", size, "Window and screenshot size in pixels, WIDTHxHEIGHT (default 540x960)");
    app.add_option("--at", at, "Unscaled time of the screenshot, seconds (at most 36000 frames of --dt)")
        ->check(Given)
        ->check(Finite)
        ->check(CLI::Range(0.0, 1.0e6));

    try {
        std::vector<std::string> args;
        // CLI11 expects a vector of arguments in reverse, as it takes them from the back; argv[0]
        // is left out. "volley --seed 7" becomes "7", "--seed".
        for (int i = argc - 1; i > 0; --i) args.emplace_back(argv[i]);
        app.parse(args);
    } catch (const CLI::CallForHelp&) {
        // Help and version are ParseErrors too in CLI11, so they must be caught ahead of the
        // general handler, which would end them with code 2.
        message = app.help();
        exitCode = 0;
        return std::nullopt;
    } catch (const CLI::CallForVersion&) {
        message = "volley 0.1\n";
        exitCode = 0;
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        message = std::string("volley: ") + e.what() + "\nRun 'volley --help' for the options.\n";
        exitCode = 2;
        return std::nullopt;
    }
    // Notes which options were typed, which their values cannot tell: --seed 0 leaves the same
    // seed as no --seed at all.
    for (const CLI::Option* option : app.get_options())
        if (option->count() > 0 && !option->get_lnames().empty()) o.given.insert("--" + option->get_lnames().front());
    // Given but empty, a value would quietly mean the option's default.
    // What each option needs instead (numbers say so in their checks):
    static const std::pair<const char*, const char*> Needs[] = {
        {"--save-dir", "a folder; leave it out for the usual save folder"},
        {"--data", "a folder; leave it out for the shipped data"},
        {"--record", "the path of the file to write"},
        {"--screenshot", "the path of the picture to write"},
        {"--trace", "the path of the file to write, or '-' for standard output"},
        {"--script", "the path of a script to read"},
    };
    for (const CLI::Option* option : app.get_options()) {
        // Flags have type size 0: they take no value that could be empty.
        if (option->count() == 0 || option->get_lnames().empty() || option->get_type_size() == 0) continue;
        const std::string name = "--" + option->get_lnames().front();
        for (const std::string& value : option->results()) {
            if (!value.empty()) continue;
            std::string need = "a value";
            // Options that are not in the table, --size for one, keep the general wording.
            for (const auto& [which, what] : Needs)
                if (name == which) need = what;
            return Refuse(name + " needs " + need, message, exitCode);
        }
    }
    // The frame count for --at divides by dt further down, so zero must not get past here.
    if (!std::isfinite(o.dt) || o.dt <= 0.f) return Refuse("--dt must be a positive number of seconds", message, exitCode);
    if (!o.dataDir.empty()) {
        // Found now rather than as a load failure once the window is open.
        std::error_code ec;
        // The error_code overload reports a missing path through the status instead of throwing,
        // and that status then picks the message.
        const auto status = std::filesystem::status(o.dataDir, ec);
        if (!std::filesystem::is_directory(status))
            return Refuse("--data '" + engine::ShownText(o.dataDir, 200) + "': " +
                              (std::filesystem::exists(status) ? "is not a folder" : "no such folder"),
                          message, exitCode);
    }
    for (const std::string& p : prefs) {
        auto parsed = ParsePref(p);
        if (!parsed) return Refuse("--pref expects KEY=VALUE with a 32-bit whole number, got '" + p + "'", message, exitCode);
        // Compares keys alone, so a repeat is refused even when it carries the same value.
        for (const auto& [key, value] : o.prefs)
            if (key == parsed->first)
                return Refuse("--pref " + engine::ShownText(key, 200) + " is given twice; give each key once", message,
                              exitCode);
        o.prefs.push_back(*parsed);
    }
    if (app.count("--seconds")) o.seconds = seconds;
    if (app.count("--at")) {
        o.screenshotAt = at;
        // Rounds a part frame up. At the default dt, --at 600 comes to 36000 frames and passes,
        // while --at 600.01 comes to 36001 and is refused.
        const double frames = std::ceil(at / o.dt);
        if (frames > MaxScreenshotFrames) {
            std::ostringstream what;
            // The wide cast is needed: the range checks allow 1e6 s at 0.0001 s a frame, about
            // 1e10 frames, which would not fit a 32-bit int.
            what << "--at " << at << " is " << static_cast<long long>(frames) << " frames of --dt " << o.dt << " s; a screenshot is taken at most "
                 << MaxScreenshotFrames << " frames in";
            return Refuse(what.str(), message, exitCode);
        }
    }
    if (!size.empty()) {
        // Below 16 pixels nothing is readable; above 4096 one frame would not fit an ordinary GPU's target.
        int w = 0, h = 0;
        char x = 0, extra = 0;
        // Exactly three conversions must succeed: "540x960" fills w, x and h, "540" fills only w,
        // and "540x960p" fills extra as well, so the last two are refused.
        if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' || w < 16 || h < 16 || w > 4096 ||
            h > 4096)
            return Refuse("--size " + size + ": expected WIDTHxHEIGHT in pixels, each 16 to 4096", message, exitCode);
        o.width = w;
        o.height = h;
    }
    if (o.report && !o.headless) return Refuse("--report needs --headless", message, exitCode);
    // Tests whether a time is present, not its value, so --at 0 counts as given.
    if (!o.screenshot.empty() && !o.screenshotAt) return Refuse("--screenshot needs --at SECONDS", message, exitCode);
    if (!o.record.empty() && !o.screenshot.empty())
        return Refuse("--record cannot be used with --screenshot: a picture is no game to replay", message, exitCode);
    if (!o.screenshot.empty() && o.headless) {
        // Nothing is drawn without a window: the run would end without a picture.
        return Refuse("--screenshot needs a window and cannot be used with --headless", message, exitCode);
    }
    // On success message and exitCode are left as the caller had them.
    return o;
}
