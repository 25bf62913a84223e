/*
 * Gives a test its own folder on disk, a type registry and an engine context, and takes a scene
 * from JSON text to loaded objects. SetUp makes the folders; a derived fixture then registers its
 * types before loading; LoadScene writes the files, reads the build list and loads scene 0. The
 * loader is made on first use and then shared through the context's services.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/DataLoader.h"

namespace testing_support {

// A scratch data directory with its own files, a registry and a context.
class DataFixture : public ::testing::Test {
protected:
    std::filesystem::path dir;
    engine::data::TypeRegistry registry;
    engine::Context context;

    void SetUp() override {
        // Parameterised names hold '/': kept, it would make nested folders
        // that TearDown leaves behind.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        // Turns Faults/LevelDataFaultTest into Faults_LevelDataFaultTest, for example.
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id keeps test processes that run side by side apart.
        dir = std::filesystem::temp_directory_path() / ("volley-data-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "prefabs");
        std::filesystem::create_directories(dir / "assets");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((dir / relative).parent_path());
        // The temporary stream closes at the end of this statement, so the text is written before
        // a loader reads it.
        std::ofstream(dir / relative) << text;
    }

    engine::data::DataLoader& Loader() {
        if (auto* l = context.services().Find<engine::data::DataLoader>()) return *l;
        return context.services().Emplace<engine::data::DataLoader>(dir, registry);
    }

    // Writes a one-scene build list around `sceneJson` and loads it.
    void LoadScene(const std::string& sceneJson, const std::string& layers = "{\"Enemy\": 9}") {
        Write("scenes/build.json", "{\"layers\": " + layers + ", \"scenes\": [\"Level.json\"]}");
        Write("scenes/Level.json", sceneJson);
        Loader().LoadBuildList(context);
        context.LoadSceneNow(0);
    }

    // Returns the first match, or null; the caller must not delete it.
    engine::GameObject* Find(const std::string& name) {
        for (const auto& o : context.ActiveScene().Objects())
            if (o->Name() == name) return o.get();
        return nullptr;
    }
};

}  // namespace testing_support
