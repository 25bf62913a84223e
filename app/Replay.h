#pragma once
#include <filesystem>
#include <iosfwd>

#include "app/Options.h"
#include "app/Script.h"

class ScriptPlayer;

// What a front end does with a script that carries a record's settings.
class Replay {
public:
    // The exit status of a replay that does not match its record.
    static constexpr int MismatchStatus = 3;

    // The options with the record's settings in place. Throws UsageError
    // when the command line also gives one of them: a replay runs with what
    // was recorded. A record plays on a scratch save folder (removed with
    // this), unless --save-dir names one, so that it starts from the
    // recorded save and leaves the player's alone. --autoplay is refused
    // with a record (UsageError).
    Replay(const Options& options, const ScriptPlayer& script);
    ~Replay();
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    const Options& options() const { return _options; }
    // Whether the script holds an expectation to check the run against.
    bool Checks() const { return _expect.line > 0; }

    // 0 when the run gave what the record expects, or when it expects
    // nothing (said on `errors` for a record, which ought to); otherwise says
    // what differs, naming the expect line, and returns MismatchStatus.
    int Check(const RunCheck& run, std::ostream& errors) const;

private:
    Options _options;
    std::string _fileName;
    bool _record = false;  // the script holds settings
    ScriptSettings::Setting<RunCheck> _expect;
    std::filesystem::path _scratch;
};
