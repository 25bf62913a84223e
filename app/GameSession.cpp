/*
 * Builds an engine context from the options, loads the first scene and advances it a frame at a
 * time, with taps queued into the event system between frames. The constructor sets up types,
 * trace and services; Start then reads the data through the loader registered there, so it must
 * run before the first Frame. Finish destroys the context before it closes the trace, because the
 * scene's teardown still traces.
 */
#include "app/GameSession.h"

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/RunErrors.h"
#include "engine/data/DataLoader.h"
#include "engine/data/EngineTypes.h"
#include "engine/services/DesktopServices.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/SaveDirectory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/Game.h"
#include "game/GameTypes.h"
#include "game/flow/SavedProgress.h"

GameSession::GameSession(const Options& options, std::ostream& errors, const ProvideServices& provideServices)
    : _options(options), _errors(errors), _context(std::make_unique<engine::Context>(options.seed)) {
    engine::data::RegisterEngineTypes(_registry);
    RegisterGameTypes(_registry);

    if (!_options.trace.empty()) {
        if (_options.trace == "-") {
            _traceOut = &std::cout;
        } else {
            // Opened in the constructor, so that a path that cannot be written ends the run before
            // any level data is read.
            _traceFile = std::make_unique<std::ofstream>(_options.trace, std::ios::binary | std::ios::trunc);
            if (!*_traceFile) throw UsageError("cannot write the trace file '" + _options.trace + "'");
            _traceOut = _traceFile.get();
        }
        _context->trace().Open(*_traceOut);
    }

    std::optional<std::filesystem::path> explicitDir;
    if (!_options.saveDir.empty()) explicitDir = _options.saveDir;
    const auto saveDir =
        engine::ResolveSaveDirectory(explicitDir, engine::SaveDirectoryEnvironment::FromProcess(), "volley");
    // An empty std::function tests false, so leaving the argument out selects the desktop
    // services.
    if (provideServices)
        provideServices(_context->services(), saveDir, _errors);
    else
        engine::ProvideDesktopServices(_context->services(), saveDir, _errors);

    const std::string dataDir = _options.dataDir.empty() ? std::string(VOLLEY_DEFAULT_DATA_DIR) : _options.dataDir;
    _context->services().Emplace<engine::data::DataLoader>(dataDir, _registry);
    // Without a window the screen is the canvas's reference portrait screen,
    // so script coordinates are canvas pixels.
    engine::CanvasRegistry::Of(*_context).SetScreenSize({1080.f, 1920.f});
    engine::EventSystem::Of(*_context);
}

GameSession::~GameSession() {
    // Unload the scene (its disable steps save progress) while the trace's
    // stream is still open.
    _context.reset();
}

// TraceLines is given _traceOut, which is null without --trace. CheckTrace keeps looking at
// _traceOut, the real destination, and not at the stream opened here.
void GameSession::ListenToTrace(TraceLines::Listener listener) {
    _traceLines = std::make_unique<TraceLines>(_traceOut, std::move(listener));
    _context->trace().Open(_traceLines->stream());
}

void GameSession::Start() {
    auto& loader = _context->services().Get<engine::data::DataLoader>();
    loader.LoadBuildList(*_context);
    loader.ValidateAll();
    auto& prefs = _context->services().Get<engine::PreferenceStore>();
    // Stored before the scene loads, so that the first scene already finds these values. They go
    // in command-line order: of a repeated key, the last value is set last.
    for (const auto& [key, value] : _options.prefs) prefs.SetInt(key, value);
    // Scenes count from 0, so with 3 scenes --scene 3 is refused and the message names 2 as the
    // last. The count is read only after LoadBuildList has run.
    if (_options.scene >= _context->SceneCount())
        throw UsageError("--scene " + std::to_string(_options.scene) + " is past the last scene (" +
                         std::to_string(_context->SceneCount() - 1) + ")");
    _context->LoadSceneNow(_options.scene);
}

void GameSession::Frame(float dt) {
    _context->Tick(dt);
    CheckTrace();
}

void GameSession::Finish() {
    // Summary and the input methods read the context, so a caller must be done with them before
    // this reset.
    _context.reset();
    if (!_traceOut) return;
    _traceOut->flush();
    // Closing writes what is still buffered, and can fail too.
    if (_traceFile) _traceFile->close();
    CheckTrace();
}

void GameSession::CheckTrace() const {
    // A stream that failed once writes nothing more: the trace is cut short.
    if (_traceOut && _traceOut->fail())
        throw std::runtime_error("could not write the trace to " +
                                 (_options.trace == "-" ? std::string("standard output") : "'" + _options.trace + "'") +
                                 "; it is incomplete");
}

void GameSession::Tap(float x, float y) {
    // Canvas pixels to screen points through the top canvas's scale.
    glm::vec2 screen{x, y};
    // The last canvas in sorted order gives the scale. With no canvas the point goes on unchanged.
    const auto canvases = engine::CanvasRegistry::Of(*_context).SortedCanvases();
    if (!canvases.empty()) screen = canvases.back()->CanvasToScreen(screen);
    engine::EventSystem::Of(*_context).QueueTap(screen);
}

// Writes x and y only when it returns true. An object that is inactive or has no RectTransform is
// passed over and the search goes on, so a later object of the same name can still match.
bool GameSession::CentreOf(const std::string& objectName, float& x, float& y) {
    for (const auto& o : _context->ActiveScene().Objects()) {
        if (o->Name() != objectName || !o->ActiveInHierarchy()) continue;
        if (auto* rect = o->GetComponent<engine::RectTransform>()) {
            const glm::vec2 centre = rect->CanvasRect().Center();
            x = centre.x;
            y = centre.y;
            return true;
        }
    }
    return false;
}

bool GameSession::TapObject(const std::string& objectName) {
    float x = 0.f, y = 0.f;
    if (!CentreOf(objectName, x, y)) return false;
    // CentreOf answers in canvas pixels, the unit Tap expects, so the point is converted to the
    // screen just once.
    Tap(x, y);
    return true;
}

std::string GameSession::Summary() {
    nlohmann::json s;
    s["scene"] = _context->ActiveSceneIndex();
    s["level"] = SavedProgress::LevelForPlayer();
    s["coins"] = SavedProgress::TotalScore();
    s["frames"] = _context->time().FrameCount();
    const Game* game = _context->FindFirstActive<Game>();
    s["outcome"] = game ? EnumName(game->CurrentPhase()) : "loading";
    return s.dump();
}
