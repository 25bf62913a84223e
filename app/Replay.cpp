/*
 * Merges a record's settings into a run's options and afterwards judges that run against the
 * record's expect line. The constructor merges or throws UsageError, so the run has to use
 * options() and not the options passed in; Check then turns what the run gave into an exit status.
 * The scratch save folder lives as long as the object, which must outlast the run.
 */
#include "app/Replay.h"

#include <unistd.h>

#include <ostream>

#include "app/RunErrors.h"
#include "app/ScriptPlayer.h"

namespace {

void Refuse(const std::string& option, const std::string& fileName, int line) {
    throw UsageError(option + ": the record '" + fileName + "' sets it (line " + std::to_string(line) +
                     ") to another value; a replay runs with the recorded settings, so leave " + option + " out");
}

}  // namespace

Replay::Replay(const Options& options, const ScriptPlayer& script)
    : _options(options), _fileName(script.FileName()), _expect(script.Settings().expect) {
    const ScriptSettings& s = script.Settings();
    _record = s.Any();
    // The bot's taps would join the recorded ones: the run would be neither.
    if (_record && options.autoplay)
        throw UsageError("--autoplay cannot be used with the record '" + _fileName +
                         "': a replay plays the recorded taps only, so leave --autoplay out");
    // The same value given again is no conflict.
    auto take = [&](const char* option, const auto& setting, auto& field) {
        if (!setting.line) return;
        // Only an option in `given` can conflict; a default gives way silently. With --seed 5
        // given, a recorded seed 5 passes and a recorded 7 is refused.
        if (options.given.count(option) && !(field == setting.value)) Refuse(option, _fileName, setting.line);
        field = setting.value;
    };
    take("--seed", s.seed, _options.seed);
    take("--dt", s.dt, _options.dt);
    take("--scene", s.scene, _options.scene);
    if (s.data.line && !_options.dataDir.empty()) {
        std::error_code ec;
        // Compares the folders and not their spelling, so levels and ./levels agree. If the paths
        // cannot be resolved the result is false and the option is refused.
        if (!std::filesystem::equivalent(_options.dataDir, s.data.value, ec)) Refuse("--data", _fileName, s.data.line);
    }
    if (s.data.line) _options.dataDir = s.data.value;
    if (s.prefsLine) {
        if (options.given.count("--pref") && _options.prefs != s.prefs) Refuse("--pref", _fileName, s.prefsLine);
        _options.prefs = s.prefs;
    }
    _options.saved = s.saved;
    if (Checks()) _options.digestTrace = true;
    if (s.Any() && _options.saveDir.empty()) {
        static int count = 0;
        // The process id keeps concurrent runs apart, the counter replays within one process.
        _scratch = std::filesystem::temp_directory_path() /
                   ("volley-replay-" + std::to_string(::getpid()) + "-" + std::to_string(count++));
        std::filesystem::remove_all(_scratch);
        std::filesystem::create_directories(_scratch);
        _options.saveDir = _scratch.string();
    }
}

Replay::~Replay() {
    std::error_code ec;
    // An empty _scratch means no folder was made here, so one named by --save-dir stays.
    if (!_scratch.empty()) std::filesystem::remove_all(_scratch, ec);
}

int Replay::Check(const RunCheck& run, std::ostream& errors) const {
    if (!Checks()) {
        // A record cut short or edited by hand: it played, but a silent 0
        // would read as a match.
        if (_record)
            errors << "volley: " << _fileName << ": the record has no 'expect' line, so nothing was checked\n";
        return 0;
    }
    const std::string differences = run.Differences(_expect.value);
    if (differences.empty()) return 0;
    errors << "volley: " << _fileName << ":" << _expect.line << ": the replay does not match the record: " << differences
           << "\n";
    return MismatchStatus;
}
