/*
 * Runs a game session in a fixed-step loop with no window, then turns its ending into an exit
 * status. Each pass lets the script and the bot queue their input at the current run time before
 * Frame advances by dt, so the input is there for that frame. Finish comes before Summary and
 * Check, which read what it leaves behind.
 */
#include "app/HeadlessRunner.h"

#include <csignal>
#include <iostream>

#include "app/GameSession.h"
#include "app/Replay.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/report/LevelReport.h"
#include "app/RunErrors.h"
#include "app/ScriptPlayer.h"

namespace {

volatile std::sig_atomic_t g_quit = 0;
void OnSignal(int) { g_quit = 1; }

}  // namespace

int RunHeadless(const Options& commandLine, std::ostream& out, std::ostream& errors) {
    auto loaded = ScriptPlayer::LoadIfNamed(commandLine.script, errors);
    if (!loaded) return 2;
    ScriptPlayer& script = *loaded;

    const int status = RunReportingErrors([&] {
        const Replay replay(commandLine, script);
        const Options& options = replay.options();
        std::optional<AutoplayBot> bot;
        if (options.autoplay) bot.emplace(options.seed);
        // Outlives the session declared below, whose listener holds a reference to it.
        std::optional<LevelReport> report;
        if (options.report) report.emplace(out);
        GameSession session(options, errors);
        if (report) session.ListenToTrace([&report](std::string_view line) { report->OnTraceLine(line); });
        session.Start();
        g_quit = 0;
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        while (!g_quit) {
            const double now = session.RunTime();
            // The slack absorbs rounding in the summed frame times: at 0.9999999995 s a run of 1
            // second ends instead of taking one more frame.
            if (options.seconds && now + 1e-9 >= *options.seconds) break;
            if (!script.Dispatch(session, now, options.dt)) break;
            if (bot) bot->Dispatch(session, now);
            session.Frame(options.dt);
            if (report) report->AfterFrame(session.context());
        }
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        if (report) report->Finish();
        session.Finish();
        const std::string summary = session.Summary();
        const int printed = PrintSummary(summary, out, errors);
        const int checked = replay.Check(session.Check(), errors);
        // A failed print outranks a failed check, though both have run.
        return printed != 0 ? printed : checked;
    }, errors);
    script.ReportSkippedTaps(errors);
    return status;
}
