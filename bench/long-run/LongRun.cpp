// The long run: the autoplay bot plays level after level in one process, and
// the memory is sampled after each: resident memory (/proc/self/statm) and
// the heap in use. Built into the sanitizer build too, where any report ends
// the run with a failure. Exit status 0 when every level ended and the
// memory stayed within the bound, 1 otherwise, 2 for bad arguments.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>
// The sanitizer runtime's own count; its header does not come with the compiler here.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "app/GameSession.h"
#include "app/autoplay/AutoplayBot.h"
#include "game/flow/Game.h"

namespace {

struct Arguments {
    int levels = 30;
    // Resident memory holds more than the heap (code, the allocator's own
    // pages, under the sanitizer its quarantine), so its bound is looser.
    double maxResidentGrowthMb = 32.0;
    double maxHeapGrowthMb = 4.0;
    uint32_t seed = 1;
    std::string data;
};

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The heap the program holds; under the sanitizer without its quarantine of
// freed blocks, which fills up over the first minutes whatever the program does.
double HeapMb() {
#if defined(__SANITIZE_ADDRESS__)
    const double bytes = static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
    const double bytes = static_cast<double>(mallinfo2().uordblks);
#endif
    return bytes / (1024.0 * 1024.0);
}

bool Parse(int argc, char** argv, Arguments& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        char* end = nullptr;
        if (arg == "--levels") {
            a.levels = static_cast<int>(std::strtol(value.c_str(), &end, 10));
            if (*end || a.levels < 2) return false;
        } else if (arg == "--max-resident-growth-mb" || arg == "--max-heap-growth-mb") {
            double& bound = arg == "--max-heap-growth-mb" ? a.maxHeapGrowthMb : a.maxResidentGrowthMb;
            bound = std::strtod(value.c_str(), &end);
            if (*end || !(bound > 0)) return false;
        } else if (arg == "--seed") {
            a.seed = static_cast<uint32_t>(std::strtoul(value.c_str(), &end, 10));
            if (*end) return false;
        } else if (arg == "--data") {
            a.data = value;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!Parse(argc, argv, args)) {
        std::cerr << "usage: volley_long_run [--levels N (2 or more)] [--max-resident-growth-mb MB] "
                     "[--max-heap-growth-mb MB] [--seed N] [--data DIR]\n";
        return 2;
    }
    const auto save = std::filesystem::temp_directory_path() / ("volley-long-run-" + std::to_string(::getpid()));
    std::filesystem::remove_all(save);
    Options options;
    options.saveDir = save.string();
    options.dataDir = args.data;
    options.seed = args.seed;
    std::ostringstream errors;
    int status = 0;
    try {
        GameSession session(options, errors);
        session.Start();
        AutoplayBot bot(options.seed);
        // Memory after the first level is the baseline: by then every kind of
        // object the game makes has been made once.
        double baseResident = 0, baseHeap = 0, peakResidentGrowth = 0, peakHeapGrowth = 0;
        bool playing = false;
        double levelStart = 0;
        for (int level = 1; level <= args.levels;) {
            if (session.RunTime() - levelStart > 900.0) {
                std::cerr << "volley_long_run: level " << level << " did not end in 900 s of play\n";
                return 1;
            }
            bot.Dispatch(session, session.RunTime());
            session.Frame(options.dt);
            const Game* game = session.context().FindFirstActive<Game>();
            const Game::Phase phase = game ? game->CurrentPhase() : Game::Phase::Intro;
            if (phase == Game::Phase::Playing) playing = true;
            if (!playing || (phase != Game::Phase::Won && phase != Game::Phase::Lost)) continue;
            playing = false;
            const double resident = ResidentMb(), heap = HeapMb();
            if (level == 1) {
                baseResident = resident;
                baseHeap = heap;
            }
            peakResidentGrowth = std::max(peakResidentGrowth, resident - baseResident);
            peakHeapGrowth = std::max(peakHeapGrowth, heap - baseHeap);
            std::printf("level %2d: %-4s after %6.1f s of play, resident %7.1f MB (%+6.1f), heap %7.1f MB (%+6.1f)\n",
                        level, phase == Game::Phase::Won ? "won" : "lost", session.RunTime() - levelStart, resident,
                        resident - baseResident, heap, heap - baseHeap);
            std::fflush(stdout);
            levelStart = session.RunTime();
            ++level;
        }
        session.Finish();
        std::printf("growth after level 1 at most: resident %+.1f MB (bound %.1f), heap %+.1f MB (bound %.1f)\n",
                    peakResidentGrowth, args.maxResidentGrowthMb, peakHeapGrowth, args.maxHeapGrowthMb);
        if (peakResidentGrowth > args.maxResidentGrowthMb || peakHeapGrowth > args.maxHeapGrowthMb) {
            std::cerr << "volley_long_run: memory grew past its bound\n";
            status = 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "volley_long_run: " << e.what() << "\n";
        status = 1;
    }
    if (!errors.str().empty()) std::cerr << errors.str();
    std::filesystem::remove_all(save);
    return status;
}
