#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "engine/core/Context.h"
#include "engine/services/FilePreferenceStore.h"
#include "engine/services/MemoryPreferenceStore.h"
#include "engine/services/RecordingHaptics.h"

namespace {

// The five saved values of a typical game, so the file has a realistic size.
const char* const Keys[] = {"Level_For_Player", "HealthLevel", "ArrowsAmout", "ShootingSpeedLevel", "Score"};

std::filesystem::path MakeTempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "volley-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return std::filesystem::temp_directory_path();
    return pattern;
}

// The save at the end of a frame with a purchase (two sets) on the file
// backend: a whole write, flush to disk and rename, the price of never
// losing a value. Such frames are rare (a purchase, a level end); a frame
// without a set writes nothing.
void FileStoreFrameSave(benchmark::State& state) {
    const auto dir = MakeTempDirectory();
    {
        std::ostringstream errors;
        engine::FilePreferenceStore store(dir, errors);
        int32_t n = 0;
        for (auto _ : state) {
            store.SetInt(Keys[n % 5], n);
            store.SetInt(Keys[(n + 1) % 5], n);
            store.Flush();
            ++n;
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(FileStoreFrameSave)->Unit(benchmark::kMicrosecond);

// Reads come from memory whatever the backend.
void FileStoreGet(benchmark::State& state) {
    const auto dir = MakeTempDirectory();
    {
        std::ostringstream errors;
        engine::FilePreferenceStore store(dir, errors);
        for (const char* key : Keys) store.SetInt(key, 1);
        int32_t n = 0;
        for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(Keys[n++ % 5], 0));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(FileStoreGet);

void MemoryStoreSetWithTraceClosed(benchmark::State& state) {
    engine::Context context;
    engine::MemoryPreferenceStore store;
    int32_t n = 0;
    for (auto _ : state) {
        store.SetInt(Keys[n % 5], n);
        ++n;
    }
}
BENCHMARK(MemoryStoreSetWithTraceClosed);

void HapticImpactWithTraceClosed(benchmark::State& state) {
    engine::Context context;
    engine::RecordingHaptics haptics;
    for (auto _ : state) haptics.Light();
    benchmark::DoNotOptimize(haptics.Played().size());
}
BENCHMARK(HapticImpactWithTraceClosed);

}  // namespace
