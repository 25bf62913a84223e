// The phone build's entry point: the page passes its options as arguments
// (app/web/index.html), the preference folder is already filled from
// IndexedDB (app/web/storage.js), and the browser runs the frames.
#include <emscripten.h>

#include <iostream>
#include <memory>

#include "app/GameSession.h"
#include "app/Options.h"
#include "app/RunErrors.h"
#include "app/audio/OpenAlAudio.h"
#include "app/platform/FrameLoop.h"
#include "app/platform/WebAudioResume.h"
#include "app/platform/WebHaptics.h"
#include "app/platform/WebPlatform.h"
#include "app/platform/WebPreferenceStore.h"
#include "app/renderer/GameRenderer.h"
#include "engine/services/FileAnalytics.h"
#include "engine/services/SaveDirectory.h"

namespace {

// Where storage.js mounts the IndexedDB-backed folder.
constexpr const char* SaveFolder = "/save";

void ProvideWebServices(engine::Services& services, const std::filesystem::path& saveDirectory, std::ostream& errors) {
    // The folder comes first because the preference store and the analytics are both given its
    // path.
    engine::CreateSaveDirectory(saveDirectory, errors);
    services.Provide<engine::PreferenceStore>(std::make_unique<WebPreferenceStore>(saveDirectory, errors));
    services.Provide<engine::Analytics>(std::make_unique<engine::FileAnalytics>(saveDirectory, errors));
    services.Provide<engine::Haptics>(std::make_unique<WebHaptics>());
    services.Provide<engine::Audio>(std::make_unique<OpenAlAudio>(errors));
    // Browsers hold sound back until the user interacts with the page.
    ResumeAudioOnGestures();
}

// Lives as long as the page: the browser calls its frames after main returns.
struct WebGame {
    // Members are built in this order and destroyed in reverse; loop holds on to platform and
    // session, so it has to stay below them.
    WebPlatform platform{WebPlatform::Settings{}};
    GameSession session;
    GameRenderer renderer;
    FrameLoop loop{platform, session};

    explicit WebGame(const Options& options) : session(options, std::cerr, ProvideWebServices) {}
};
// The draw and frame callbacks capture nothing and reach the game through this pointer, so it must
// be set before any of them runs.
std::unique_ptr<WebGame> g_game;

void ShowFailure(const char* what) {
    // $0 is an address in the program's memory, which UTF8ToString turns into a JavaScript string.
    // The typeof test lets a page without volleyFailed go on without an error.
    EM_ASM({ if (typeof volleyFailed == 'function') volleyFailed(UTF8ToString($0)); }, what);
}

}  // namespace

int main(int argc, char** argv) {
    std::string message;
    int exitCode = 0;
    auto options = ParseOptions(argc, argv, message, exitCode);
    if (!options) {
        std::cerr << message;
        ShowFailure(message.c_str());
        return exitCode;
    }
    // Replaces whatever folder the arguments gave, and must happen before WebGame is built from
    // the options.
    options->saveDir = SaveFolder;
    const int status = RunReportingErrors([&] {
        g_game = std::make_unique<WebGame>(*options);
        g_game->session.Start();
        g_game->loop.SetDraw([](glm::ivec2 size) { g_game->renderer.Render(g_game->session.context(), size); });
        g_game->platform.RunFrames([] {
            // Frames run after main has returned, outside RunReportingErrors, so an exception has
            // to be caught and shown here.
            try {
                return g_game->loop.Step();
            } catch (const std::exception& e) {
                std::cerr << "volley: " << e.what() << "\n";
                ShowFailure(e.what());
                return false;
            }
        });
        return 0;
    }, std::cerr);
    if (status != 0) {
        // Drops a game that may be half started; if its constructor threw, the pointer is still
        // null and this does nothing.
        g_game.reset();
        ShowFailure("the game could not start; the console says why");
    }
    return status;
}
