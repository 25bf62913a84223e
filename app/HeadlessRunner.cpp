/*
 * Runs a session in a plain loop: each pass tests the stop conditions, lets the script and the bot
 * act for the coming frame, runs it, then shows the result to the report. The script is loaded
 * first, so one that fails to load returns 2 before a session exists.
 */
#include "app/HeadlessRunner.h"

#include <csignal>
#include <iostream>

#include "app/GameSession.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/report/LevelReport.h"
#include "app/ScriptPlayer.h"
#include "app/RunErrors.h"

namespace {

// A signal handler may do very little, so it only sets this flag and the loop ends between frames.
volatile std::sig_atomic_t g_quit = 0;
void OnSignal(int) { g_quit = 1; }

}  // namespace

int RunHeadless(const Options& options, std::ostream& out, std::ostream& errors) {
    std::optional<ScriptPlayer> script;
    if (!options.script.empty()) {
        script = ScriptPlayer::Load(options.script, errors);
        if (!script) return 2;
    }

    const int status = RunReportingErrors([&] {
        std::optional<AutoplayBot> bot;
        if (options.autoplay) bot.emplace(options.seed);
        std::optional<LevelReport> report;
        if (options.report) report.emplace(out);
        GameSession session(options, errors);
        if (report) session.ListenToTrace([&report](std::string_view line) { report->OnTraceLine(line); });
        session.Start();
        g_quit = 0;
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        while (!g_quit) {
            const double now = session.context().time().UnscaledTime();
            // The margin absorbs rounding in the summed clock: with --seconds 1 and a clock at
            // 0.9999999995 the run stops here instead of playing one more frame.
            if (options.seconds && now + 1e-9 >= *options.seconds) break;
            if (script && !script->Dispatch(session, now, options.dt)) break;
            if (bot) bot->Dispatch(session, now);
            session.Frame(options.dt);
            if (report) report->AfterFrame(session.context());
        }
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        if (report) report->Finish();
        // Taken before Finish, which destroys the context it reads.
        const std::string summary = session.Summary();
        session.Finish();
        return PrintSummary(summary, out, errors);
    }, errors);
    if (script) script->ReportSkippedTaps(errors);
    return status;
}
