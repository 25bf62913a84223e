#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "app/FocusPause.h"
#include "app/Options.h"
#include "app/Recorder.h"
#include "app/Script.h"
#include "app/TraceDigest.h"
#include "app/TraceLines.h"
#include "engine/core/Context.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
class PreferenceStore;
}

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
    // first scene, then saves what it set. Throws engine::data::LoadError for
    // broken data.
    void Start();
    // Advances the game by dt, or only the run's clock while paused; then
    // saves what the frame set, in one write.
    void Frame(float dt);
    // Pointer input at a canvas pixel for the coming frame: a press and a
    // release (a tap), or one of them (a finger held down). While paused the
    // pause takes it (FocusPause). Recorded with --record.
    void Tap(float x, float y);
    void Press(float x, float y, int pointerId = 0);
    void Release(float x, float y, int pointerId = 0);
    // The window lost focus or was minimised: the game pauses, once it has
    // run a frame (FocusPause). Recorded only when it pauses.
    void Blur();
    bool Paused() const { return _pause->Paused(); }
    // The screen in pixels (the canvases scale to it); recorded when it changes.
    void SetScreenSize(glm::vec2 size);
    // The run's clock: the game's unscaled time plus the time spent paused.
    // Scripts and --seconds count on it.
    double RunTime() const;
    // Canvas centre of the named UI object's rectangle, if there is one.
    bool CentreOf(const std::string& objectName, float& x, float& y);
    // Taps the centre of the named UI object, as a script's `tap @Name`
    // does; false (and no tap) when the scene has no such object.
    bool TapObject(const std::string& objectName);

    // One line of JSON: scene index, saved level, coins, frames run, outcome.
    // After Finish: the save as the run left it, once its scene had gone.
    std::string Summary();
    // Ends the run: unloads the scene (its disable steps save progress and
    // trace), makes the last save and closes the trace. Nothing but Summary
    // and Check may be asked of the session after.
    // Throws when any of the trace could not be written, as Frame does as
    // soon as a write fails.
    void Finish();
    // What the run gave, once finished; the trace digest only with
    // Options::digestTrace.
    const RunCheck& Check() const { return _check; }

private:
    void CheckTrace() const;
    void Record(const std::string& command);
    void RecordSettings(const engine::PreferenceStore& prefs);
    // The stream the trace writes into: the line listener's, or the output.
    std::ostream* TraceHead();
    std::string Outcome() const;

    Options _options;
    std::ostream& _errors;
    std::unique_ptr<std::ofstream> _traceFile;
    std::ostream* _traceOut = nullptr;  // the file, or standard output
    // Every trace line goes through here when it is listened to or digested.
    std::unique_ptr<TraceLines> _traceLines;
    TraceLines::Listener _listener;
    std::optional<TraceDigest> _digest;
    std::optional<Recorder> _recorder;
    RunCheck _check;
    // What Finish leaves for the summary.
    struct End {
        int scene = -1;
        int32_t level = 0;
        int32_t coins = 0;
    } _end;
    engine::data::TypeRegistry _registry;
    std::unique_ptr<engine::Context> _context;
    std::unique_ptr<FocusPause> _pause;
    glm::vec2 _screenSize{1080.f, 1920.f};
};
