// A whole level simulated headless: the shipped first level from a fresh
// save, from the intro to the win or the loss, at the game's frame time,
// played by the autoplay bot, and then the same game replayed from its
// record (the game's own cost, without the bot's reading of the scene). The
// rate counter is seconds of game played per second of wall time: how many
// times faster than real time it runs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/Replay.h"
#include "app/ScriptPlayer.h"
#include "app/autoplay/AutoplayBot.h"
#include "game/flow/Game.h"

namespace {

const std::filesystem::path Folder =
    std::filesystem::temp_directory_path() / ("volley-bench-level-" + std::to_string(::getpid()));

// Plays one level to its end; false when it never ended.
bool PlayLevel(GameSession& session, float dt, AutoplayBot* bot, ScriptPlayer* script) {
    bool played = false;
    // A level lasts a few minutes; ten is a player who is stuck.
    while (session.RunTime() < 600.0) {
        if (bot) bot->Dispatch(session, session.RunTime());
        if (script) script->Dispatch(session, session.RunTime(), dt);
        session.Frame(dt);
        const Game* game = session.context().FindFirstActive<Game>();
        const Game::Phase phase = game ? game->CurrentPhase() : Game::Phase::Intro;
        if (phase == Game::Phase::Playing) played = true;
        if (played && (phase == Game::Phase::Won || phase == Game::Phase::Lost)) return true;
    }
    return false;
}

// The seconds of game and frames run so far, over every iteration.
struct Played {
    double simulated = 0.0, frames = 0.0;
};

// One timed level in a started session; the session's end is not timed.
void TimeLevel(benchmark::State& state, GameSession& session, float dt, AutoplayBot* bot, ScriptPlayer* script,
               Played& played) {
    state.ResumeTiming();
    if (!PlayLevel(session, dt, bot, script)) state.SkipWithError("the level did not end");
    played.simulated += session.RunTime();
    played.frames += static_cast<double>(session.context().time().FrameCount());
    state.PauseTiming();
    session.Finish();
    state.ResumeTiming();
}

void Report(benchmark::State& state, const Played& played) {
    const double simulated = played.simulated, frames = played.frames;
    const double runs = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["x_real_time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["game_s"] = simulated / runs;
    state.counters["frames"] = frames / runs;
}

void BM_WholeLevel(benchmark::State& state) {
    Played played;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(Folder);
        Options options;
        options.saveDir = (Folder / "save").string();
        std::ostringstream errors;
        GameSession session(options, errors);
        session.Start();
        AutoplayBot bot(options.seed);
        TimeLevel(state, session, options.dt, &bot, nullptr, played);
    }
    std::filesystem::remove_all(Folder);
    Report(state, played);
}
BENCHMARK(BM_WholeLevel)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_WholeLevelReplayed(benchmark::State& state) {
    // The bot's game, recorded once.
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder);
    std::ostringstream errors;
    {
        Options options;
        options.saveDir = (Folder / "save").string();
        options.record = (Folder / "level.txt").string();
        GameSession session(options, errors);
        session.Start();
        AutoplayBot bot(options.seed);
        PlayLevel(session, options.dt, &bot, nullptr);
        session.Finish();
    }
    const std::string record = (Folder / "level.txt").string();
    Played played;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<ScriptPlayer> script = ScriptPlayer::Load(record, errors);
        if (!script) {
            state.SkipWithError("the record cannot be read");
            break;
        }
        Options commandLine;
        const Replay replay(commandLine, *script);
        // Without the trace the digest needs: the bot's run had none either.
        Options options = replay.options();
        options.digestTrace = false;
        GameSession session(options, errors);
        session.Start();
        TimeLevel(state, session, options.dt, nullptr, &*script, played);
    }
    std::filesystem::remove_all(Folder);
    Report(state, played);
}
BENCHMARK(BM_WholeLevelReplayed)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
