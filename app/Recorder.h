#pragma once
#include <string>

#include "app/Script.h"

// Writes the run's input as a script that replays it: the settings first,
// then every command the session took, each at the middle of the frame it
// went into (so that rounding never moves it to a neighbour), then the quit
// and what the run gave. Kept in memory and written once at the end, whole
// (see OutputFile.h).
class Recorder {
public:
    // Throws UsageError when the file could not be written (a missing
    // folder, a directory in its place), so that no game is played for a
    // record that would be lost.
    Recorder(std::string path, float dt);

    void Setting(const std::string& line);
    // A command taken at the run's time `now`, before the frame of dt.
    void Command(double now, const std::string& command);
    // Ends with a quit in the last frame and the check; throws
    // std::runtime_error naming the file when it cannot be written.
    void Write(double now, const RunCheck& check);

    const std::string& Path() const { return _path; }

private:
    std::string _path;
    float _dt;
    std::string _text;
};
