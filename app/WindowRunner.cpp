/*
 * Runs the game in a desktop window, or offscreen for a single picture, and turns the outcome into
 * an exit status. RunWindowed loads the script and looks for a display, then hands over to Play,
 * which builds the platform, session, renderer and loop in that order. The loop asks one hook
 * before each frame whether to go on, and the bot and the script put their taps into the session
 * there. Both routes finish the session before its summary is printed.
 */
#include "app/WindowRunner.h"

#include <ostream>
#include <stdexcept>

#include "app/GameSession.h"
#include "app/OutputFile.h"
#include "app/Replay.h"
#include "app/RunErrors.h"
#include "app/audio/OpenAlAudio.h"
#include "app/ScriptPlayer.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/platform/DesktopPlatform.h"
#include "app/platform/FrameLoop.h"
#include "app/renderer/GameRenderer.h"
#include "app/renderer/PngWriter.h"
#include "app/renderer/RenderTarget.h"
#include "engine/data/LoadError.h"
#include "engine/services/DesktopServices.h"

namespace {

int Play(const Options& commandLine, ScriptPlayer& script, std::ostream& out, std::ostream& errors) {
    // A record plays back in the window with its settings but is not
    // checked: the window keeps its own screen, and the mouse adds taps.
    const Replay replay(commandLine, script);
    const Options& options = replay.options();
    script.SetFollowScreen(false);
    const bool screenshot = !options.screenshot.empty();
    // Refused before the window opens rather than after the frames are run.
    if (screenshot) PlanOutputOrRefuse(options.screenshot, "screenshot");
    DesktopPlatform::Settings settings;
    settings.visible = !screenshot;
    settings.size = {options.width, options.height};
    // A screenshot is drawn offscreen at this size, whatever the display's.
    const glm::ivec2 ScreenshotSize = settings.size;
    // Built before the session, the renderer and the loop, so it is destroyed after all of them.
    DesktopPlatform platform(settings);

    // A picture is made without sound; a played window sounds.
    const auto services = [screenshot](engine::Services& s, const std::filesystem::path& saveDirectory,
                                       std::ostream& serviceErrors) {
        engine::ProvideDesktopServices(s, saveDirectory, serviceErrors);
        if (!screenshot) s.Provide<engine::Audio>(std::make_unique<OpenAlAudio>(serviceErrors));
    };
    GameSession session(options, errors, services);
    session.Start();
    GameRenderer renderer;

    std::optional<AutoplayBot> bot;
    if (options.autoplay) bot.emplace(options.seed);
    FrameLoop loop(platform, session, options.dt);
    // Returning false ends the run. The limits are tested first, so neither the bot nor the script
    // acts in a frame that will not run. The 1e-9 forgives rounding: 0.9999999999 counts as having
    // reached a limit of 1.0.
    loop.SetBeforeFrame([&](double now, float dt) {
        if (options.seconds && now + 1e-9 >= *options.seconds) return false;
        // Read without a check, so options that name a screenshot must also carry its time.
        if (screenshot && now + 1e-9 >= *options.screenshotAt) return false;
        if (bot) bot->Dispatch(session, now);
        return script.Dispatch(session, now, dt);
    });

    if (!screenshot) {
        loop.SetDraw([&](glm::ivec2 size) { renderer.Render(session.context(), size, session.Paused()); });
        loop.Run();
        session.Finish();
        return PrintSummary(session.Summary(), out, errors);
    }

    // No draw callback is set on this route: the loop only advances the game, and the single
    // Render below draws the state it stopped in.
    loop.SetOneFramePerStep(true);
    loop.SetPresent(false);
    loop.SetScreenSize(ScreenshotSize);
    loop.Run();
    RenderTarget target(ScreenshotSize);
    target.Bind();
    renderer.Render(session.context(), ScreenshotSize, session.Paused());
    RenderTarget::Unbind();
    std::vector<uint8_t> pixels = target.ReadPixels();
    // A picture of the screen is opaque, whatever the blending left in alpha.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    // An empty string from WritePng means success; anything else is the reason for the failure.
    if (const std::string problem = WritePng(options.screenshot, ScreenshotSize, pixels); !problem.empty()) {
        errors << "volley: cannot write the screenshot '" << options.screenshot << "': " << problem << "\n";
        return 1;
    }
    const auto& stats = renderer.LastFrame();
    errors << "volley: wrote " << options.screenshot << " at " << session.RunTime() << " s ("
           << stats.drawCalls << " draw calls, " << stats.meshParts << " parts drawn, " << stats.culledParts
           << " out of view)\n";
    session.Finish();
    return PrintSummary(session.Summary(), out, errors);
}

}  // namespace

int RunWindowed(const Options& options, std::ostream& out, std::ostream& errors) {
    auto loaded = ScriptPlayer::LoadIfNamed(options.script, errors);
    // 2 stands for a script that would not load, 1 for a missing display or an unwritten picture.
    // The script comes first, so a bad one gives 2 even where there is no display.
    if (!loaded) return 2;
    ScriptPlayer& script = *loaded;
    if (!DesktopPlatform::DisplayAvailable()) {
        errors << "volley: no display to open a window on ($DISPLAY and $WAYLAND_DISPLAY are unset); "
                  "play with --headless, or run under xvfb-run for --screenshot\n";
        return 1;
    }
    // The script is owned out here, not inside Play, so its skipped taps can still be listed after
    // a run that failed.
    const int status = RunReportingErrors([&] { return Play(options, script, out, errors); }, errors);
    script.ReportSkippedTaps(errors);
    return status;
}
