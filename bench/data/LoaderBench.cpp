#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Context.h"
#include "engine/data/DataLoader.h"

namespace {

class Marker : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<Marker>& t) { t.Field("_weight", &Marker::_weight); }
    float _weight = 1.f;
};

// A data folder whose one scene has `roots` root objects, each with a child
// and a component: the shape of a large generated level.
struct LevelOnDisk {
    std::filesystem::path dir;

    explicit LevelOnDisk(int roots) {
        std::string pattern = (std::filesystem::temp_directory_path() / "volley-bench-XXXXXX").string();
        dir = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::temp_directory_path() / "volley-bench";
        std::filesystem::create_directories(dir / "scenes");
        std::ofstream(dir / "scenes" / "build.json") << R"({"scenes": ["Level.json"]})";
        std::ofstream scene(dir / "scenes" / "Level.json");
        scene << R"({"objects": [)";
        for (int i = 0; i < roots; ++i)
            scene << (i ? "," : "") << R"({"name": "Root)" << i << R"(", "position": [1, 2, 3], "components": [{"type": "Marker", "_weight": 2}], "children": [{"name": "Child"}]})";
        scene << "]}";
    }
    ~LevelOnDisk() { std::filesystem::remove_all(dir); }
};

// Time per root object: flat when the cost grows with the roots, not their square.
void CountPerRoot(benchmark::State& state, int roots) {
    state.counters["per_root"] = benchmark::Counter(static_cast<double>(roots) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The start-up check: every scene built in a scratch context and discarded.
// The time per root stays flat from 1 000 to 80 000 roots.
void CheckLevel(benchmark::State& state) {
    const int roots = static_cast<int>(state.range(0));
    LevelOnDisk level(roots);
    engine::Context context;
    engine::data::TypeRegistry registry;
    registry.Register<Marker>("Marker");
    engine::data::DataLoader loader(level.dir, registry);
    loader.LoadBuildList(context);
    for (auto _ : state) loader.ValidateAll();
    CountPerRoot(state, roots);
}
BENCHMARK(CheckLevel)->Arg(1000)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);

// Reading the file alone: the parse grows with the file, not with its square.
void ReadLevelFile(benchmark::State& state) {
    const int roots = static_cast<int>(state.range(0));
    LevelOnDisk level(roots);
    const auto file = level.dir / "scenes" / "Level.json";
    for (auto _ : state) benchmark::DoNotOptimize(engine::data::DataLoader::ReadJson(file, file.string()));
    CountPerRoot(state, roots);
}
BENCHMARK(ReadLevelFile)->Arg(1000)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);

// Loading for play: built, awakened, then unloaded with the next load.
void LoadLevel(benchmark::State& state) {
    const int roots = static_cast<int>(state.range(0));
    LevelOnDisk level(roots);
    engine::Context context;
    engine::data::TypeRegistry registry;
    registry.Register<Marker>("Marker");
    auto& loader = context.services().Emplace<engine::data::DataLoader>(level.dir, registry);
    loader.LoadBuildList(context);
    for (auto _ : state) context.LoadSceneNow(0);
    CountPerRoot(state, roots);
}
BENCHMARK(LoadLevel)->Arg(1000)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace
