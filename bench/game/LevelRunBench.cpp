// A whole level simulated headless: the shipped first level from a fresh
// save, played by the autoplay bot from the intro to the win or the loss,
// at the game's frame time. The rate counter is seconds of game played per
// second of wall time: how many times faster than real time it runs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/autoplay/AutoplayBot.h"
#include "game/flow/Game.h"

namespace {

void BM_WholeLevel(benchmark::State& state) {
    const auto save = std::filesystem::temp_directory_path() / ("volley-bench-level-" + std::to_string(::getpid()));
    double simulated = 0.0;
    int frames = 0, won = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(save);
        Options options;
        options.saveDir = save.string();
        std::ostringstream errors;
        GameSession session(options, errors);
        session.Start();
        AutoplayBot bot(options.seed);
        state.ResumeTiming();

        bool played = false;
        // A level lasts a few minutes; ten is a bot that is stuck.
        while (session.RunTime() < 600.0) {
            bot.Dispatch(session, session.RunTime());
            session.Frame(options.dt);
            ++frames;
            const Game* game = session.context().FindFirstActive<Game>();
            const Game::Phase phase = game ? game->CurrentPhase() : Game::Phase::Intro;
            if (phase == Game::Phase::Playing) played = true;
            if (played && (phase == Game::Phase::Won || phase == Game::Phase::Lost)) {
                won += phase == Game::Phase::Won;
                break;
            }
        }
        simulated += session.RunTime();

        state.PauseTiming();
        session.Finish();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(save);
    const double runs = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["x_real_time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["game_s"] = simulated / runs;
    state.counters["frames"] = frames / runs;
    state.counters["won"] = won / runs;
}
BENCHMARK(BM_WholeLevel)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
