#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/TraceLines.h"
#include "engine/core/Context.h"
#include "engine/data/TypeRegistry.h"

// One run of the game: the engine context with every service the game
// needs (preferences, haptics, sound, analytics, level data), set up from the
// command line. Front ends (headless, window) drive its frames.
class GameSession {
public:
    // Registers the platform's preferences, analytics, haptics and sound on a
    // save directory; the desktop's (silent) by default.
    using ProvideServices =
        std::function<void(engine::Services& services, const std::filesystem::path& saveDirectory, std::ostream& errors)>;

    GameSession(const Options& options, std::ostream& errors, const ProvideServices& provideServices = {});
    ~GameSession();

    engine::Context& context() { return *_context; }

    // Hands every trace line to `listener` as well, from now on; the trace
    // runs even without --trace. Call before Start to see the first scene.
    void ListenToTrace(TraceLines::Listener listener);

    // Reads and checks the level data, stores --pref values and loads the
    // first scene. Throws engine::data::LoadError for broken data.
    void Start();
    void Frame(float dt);
    // Presses and releases at a canvas pixel in the coming frame.
    void Tap(float x, float y);
    // Canvas centre of the named UI object's rectangle, if there is one.
    bool CentreOf(const std::string& objectName, float& x, float& y);
    // Taps the centre of the named UI object, as a script's `tap @Name`
    // does; false (and no tap) when the scene has no such object.
    bool TapObject(const std::string& objectName);

    // One line of JSON: scene index, saved level, coins, frames run, outcome.
    std::string Summary();
    // Ends the run: unloads the scene (its disable steps save progress and
    // trace) and closes the trace. Nothing may be asked of the session after.
    // Throws when any of the trace could not be written, as Frame does as
    // soon as a write fails.
    void Finish();

private:
    void CheckTrace() const;

    Options _options;
    std::ostream& _errors;
    std::unique_ptr<std::ofstream> _traceFile;
    std::ostream* _traceOut = nullptr;  // the file, or standard output
    std::unique_ptr<TraceLines> _traceLines;
    engine::data::TypeRegistry _registry;
    std::unique_ptr<engine::Context> _context;
};
