#include "app/GameSession.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/OutputFile.h"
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
#include "game/shared/SavedProgress.h"

namespace {

// Registered after the platform's services, so that the context releases it
// before the preference store, and after the scene's disable steps (coins
// collected in the level, saved as it goes): it makes the last save, and
// tells the session what the run leaves in it.
class SaveAtExit {
public:
    using Ended = std::function<void()>;
    SaveAtExit(engine::Services& services, Ended ended) : _services(services), _ended(std::move(ended)) {}
    SaveAtExit(const SaveAtExit&) = delete;
    SaveAtExit& operator=(const SaveAtExit&) = delete;
    ~SaveAtExit() {
        auto* prefs = _services.Find<engine::PreferenceStore>();
        if (!prefs) return;
        prefs->Flush();
        if (_ended) _ended();
    }

private:
    engine::Services& _services;
    Ended _ended;
};

}  // namespace

GameSession::GameSession(const Options& options, std::ostream& errors, const ProvideServices& provideServices)
    : _options(options), _errors(errors), _context(std::make_unique<engine::Context>(options.seed)) {
    engine::data::RegisterEngineTypes(_registry);
    RegisterGameTypes(_registry);

    if (!_options.trace.empty()) {
        if (_options.trace == "-") {
            _traceOut = &std::cout;
        } else {
            // Streamed as the run goes, so even a regular file is written in
            // place; the plan refuses what is no file and follows links.
            const OutputTarget target = PlanOutputOrRefuse(_options.trace, "trace file");
            _traceFile = std::make_unique<std::ofstream>(target.path, std::ios::binary | std::ios::trunc);
            if (!*_traceFile) throw UsageError("cannot write the trace file '" + _options.trace + "'");
            _traceOut = _traceFile.get();
        }
    }
    if (!_options.record.empty()) {
        _options.digestTrace = true;
        _recorder.emplace(_options.record, _options.dt);
    }
    if (_traceOut) _context->trace().Open(*_traceOut);
    if (_options.digestTrace) {
        _digest.emplace();
        ListenToTrace(nullptr);
    }
    _pause = std::make_unique<FocusPause>(*_context);

    std::optional<std::filesystem::path> explicitDir;
    if (!_options.saveDir.empty()) explicitDir = _options.saveDir;
    const auto saveDir =
        engine::ResolveSaveDirectory(explicitDir, engine::SaveDirectoryEnvironment::FromProcess(), "volley");
    if (provideServices)
        provideServices(_context->services(), saveDir, _errors);
    else
        engine::ProvideDesktopServices(_context->services(), saveDir, _errors);
    _context->services().Emplace<SaveAtExit>(_context->services(), [this] {
        _end.level = SavedProgress::LevelForPlayer();
        _end.coins = SavedProgress::TotalScore();
    });

    const std::string dataDir = _options.dataDir.empty() ? std::string(VOLLEY_DEFAULT_DATA_DIR) : _options.dataDir;
    _context->services().Emplace<engine::data::DataLoader>(dataDir, _registry);
    // Without a window the screen is the canvas's reference portrait screen,
    // so script coordinates are canvas pixels.
    engine::CanvasRegistry::Of(*_context).SetScreenSize(_screenSize);
    engine::EventSystem::Of(*_context);
}

GameSession::~GameSession() {
    // Unload the scene (its disable steps save progress) while the trace's
    // stream is still open.
    _pause.reset();
    _context.reset();
}

void GameSession::ListenToTrace(TraceLines::Listener listener) {
    _listener = std::move(listener);
    if (_traceLines) return;
    _traceLines = std::make_unique<TraceLines>(_traceOut, [this](std::string_view line) {
        if (_digest) _digest->Add(line);
        if (_listener) _listener(line);
    });
    _context->trace().Open(_traceLines->stream());
}

void GameSession::Start() {
    auto& loader = _context->services().Get<engine::data::DataLoader>();
    loader.LoadBuildList(*_context);
    loader.ValidateAll();
    auto& prefs = _context->services().Get<engine::PreferenceStore>();
    if (!_options.saved.empty()) {
        // The save a record began from: no part of the run, so not traced.
        auto& trace = _context->trace();
        trace.Close();
        for (const auto& [key, value] : _options.saved) prefs.SetInt(key, value);
        if (std::ostream* head = TraceHead()) trace.Open(*head);
    }
    if (_recorder) RecordSettings(prefs);
    for (const auto& [key, value] : _options.prefs) prefs.SetInt(key, value);
    if (_options.scene >= _context->SceneCount())
        throw UsageError("--scene " + std::to_string(_options.scene) + " is past the last scene (" +
                         std::to_string(_context->SceneCount() - 1) + ")");
    _context->LoadSceneNow(_options.scene);
    // What the start set, and what the first scene's creation steps did, as one save.
    prefs.Flush();
}

void GameSession::RecordSettings(const engine::PreferenceStore& prefs) {
    char dt[32];
    std::snprintf(dt, sizeof dt, "%.9g", static_cast<double>(_options.dt));
    _recorder->Setting("seed " + std::to_string(_options.seed));
    _recorder->Setting(std::string("dt ") + dt);
    _recorder->Setting("scene " + std::to_string(_options.scene));
    if (!_options.dataDir.empty())
        _recorder->Setting("data " + QuotedWord(std::filesystem::absolute(_options.dataDir).string()));
    for (const char* key : SavedProgress::Keys())
        if (prefs.HasKey(key))
            _recorder->Setting("saved " + QuotedWord(key) + "=" + std::to_string(prefs.GetInt(key)));
    for (const auto& [key, value] : _options.prefs)
        _recorder->Setting("pref " + QuotedWord(key) + "=" + std::to_string(value));
}

std::ostream* GameSession::TraceHead() {
    if (_traceLines) return &_traceLines->stream();
    return _traceOut;
}

void GameSession::Frame(float dt) {
    if (_pause->Paused())
        _pause->PassPaused(dt);
    else
        _context->Tick(dt);
    // One save for all the frame set, its scene load included: a kill at any
    // moment finds the save of some frame's end.
    if (auto* prefs = _context->services().Find<engine::PreferenceStore>()) prefs->Flush();
    CheckTrace();
}

double GameSession::RunTime() const { return _context->time().UnscaledTime() + _pause->PausedSeconds(); }

void GameSession::Finish() {
    const double now = RunTime();
    _check.frames = _context->time().FrameCount();
    _check.outcome = Outcome();
    _end.scene = _context->ActiveSceneIndex();
    _pause.reset();
    // The scene's disable steps save the level's coins; then SaveAtExit.
    _context.reset();
    if (_digest) _check.trace = _digest->Value();
    if (_traceOut) {
        _traceOut->flush();
        // Closing writes what is still buffered, and can fail too.
        if (_traceFile) _traceFile->close();
    }
    CheckTrace();
    if (_recorder) _recorder->Write(now, _check);
}

void GameSession::CheckTrace() const {
    // A stream that failed once writes nothing more: the trace is cut short.
    if (_traceOut && _traceOut->fail())
        throw std::runtime_error("could not write the trace to " +
                                 (_options.trace == "-" ? std::string("standard output") : "'" + _options.trace + "'") +
                                 "; it is incomplete");
}

namespace {

// Canvas pixels to screen points through the top canvas's scale.
glm::vec2 ToScreen(engine::Context& context, float x, float y) {
    glm::vec2 screen{x, y};
    const auto canvases = engine::CanvasRegistry::Of(context).SortedCanvases();
    if (!canvases.empty()) screen = canvases.back()->CanvasToScreen(screen);
    return screen;
}

std::string Point(const char* verb, float x, float y) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %.9g %.9g", verb, static_cast<double>(x), static_cast<double>(y));
    return text;
}

}  // namespace

void GameSession::Tap(float x, float y) {
    Record(Point("tap", x, y));
    if (_pause->TakeTap()) return;
    engine::EventSystem::Of(*_context).QueueTap(ToScreen(*_context, x, y));
}

// A record leaves the pointer out: the desktop has one, the mouse.
void GameSession::Press(float x, float y, int pointerId) {
    Record(Point("press", x, y));
    if (_pause->TakePress()) return;
    engine::EventSystem::Of(*_context).QueuePress(ToScreen(*_context, x, y), pointerId);
}

void GameSession::Release(float x, float y, int pointerId) {
    Record(Point("release", x, y));
    if (_pause->TakeRelease()) return;
    engine::EventSystem::Of(*_context).QueueRelease(ToScreen(*_context, x, y), pointerId);
}

void GameSession::Blur() {
    if (!_pause->CanPause()) return;
    Record("blur");
    _pause->Pause();
}

void GameSession::SetScreenSize(glm::vec2 size) {
    if (size == _screenSize) return;
    _screenSize = size;
    Record(Point("screen", size.x, size.y));
    engine::CanvasRegistry::Of(*_context).SetScreenSize(size);
}

void GameSession::Record(const std::string& command) {
    if (_recorder) _recorder->Command(RunTime(), command);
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
    if (_context) {
        s["scene"] = _context->ActiveSceneIndex();
        s["level"] = SavedProgress::LevelForPlayer();
        s["coins"] = SavedProgress::TotalScore();
        s["frames"] = _context->time().FrameCount();
        s["outcome"] = Outcome();
    } else {
        s["scene"] = _end.scene;
        s["level"] = _end.level;
        s["coins"] = _end.coins;
        s["frames"] = _check.frames;
        s["outcome"] = _check.outcome;
    }
    return s.dump();
}

std::string GameSession::Outcome() const {
    const Game* game = _context->FindFirstActive<Game>();
    return game ? EnumName(game->CurrentPhase()) : "loading";
}
