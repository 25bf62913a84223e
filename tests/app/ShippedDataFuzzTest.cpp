#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "engine/data/EngineTypes.h"
#include "game/GameTypes.h"
#include "tests/engine/data/DataFixture.h"
#include "tests/game/support/GameServices.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Copies the shipped data into a scratch directory where single files can
// be broken.
class ShippedDataFuzzTest : public testing_support::DataFixture {
protected:
    testing_support::GameServices services{context};
    std::vector<fs::path> files;

    void SetUp() override {
        DataFixture::SetUp();
        engine::data::RegisterEngineTypes(registry);
        RegisterGameTypes(registry);
        fs::copy(VOLLEY_SHIPPED_DATA_DIR, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
        std::sort(files.begin(), files.end());
    }

    // Loads the build list and checks every scene, as the game starts; with
    // `scene`, only that one of them.
    std::optional<engine::data::LoadError> StartUpError(const std::string& scene = "") {
        engine::Context scratch;
        testing_support::GameServices scratchServices(scratch);
        engine::data::DataLoader loader(dir, registry);
        try {
            loader.LoadBuildList(scratch);
            if (scene.empty()) {
                loader.ValidateAll();
            } else {
                engine::Context check;
                testing_support::GameServices checkServices(check);
                loader.BuildScene(check, scene, false);
            }
            return std::nullopt;
        } catch (const engine::data::LoadError& e) {
            return e;
        }
    }

    // The first scene of the build list whose check reads `file`, found by
    // breaking the file; empty for the build list itself and for a file no
    // scene reads. Checking every
    // scene for every mutation would grow with files times scenes.
    std::string FirstSceneReading(const fs::path& file) {
        if (file == dir / "scenes" / "build.json") return "";
        const std::string original = ReadFile(file);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << "";
        std::string found;
        const auto scenes = nlohmann::json::parse(ReadFile(dir / "scenes" / "build.json"))["scenes"];
        for (const auto& scene : scenes) {
            const auto error = StartUpError(scene.get<std::string>());
            if (error && error->File() == file.string()) {
                found = scene.get<std::string>();
                break;
            }
        }
        std::ofstream(file, std::ios::binary | std::ios::trunc) << original;
        return found;
    }

    // True when all of it loads (the build list and `scene`, or every scene).
    bool LoadEverything(const std::string& scene = "") {
        const auto error = StartUpError(scene);
        if (!error) return true;
        EXPECT_FALSE(error->File().empty());
        EXPECT_NE(std::string(error->what()).find(": "), std::string::npos);
        return false;
    }

    // Loads one file the way the game reaches it: the build list, a scene,
    // a template or an asset.
    void LoadOne(const fs::path& file) {
        engine::Context scratch;
        testing_support::GameServices scratchServices(scratch);
        engine::data::DataLoader loader(dir, registry);
        const fs::path relative = fs::relative(file, dir);
        const std::string folder = relative.begin()->string();
        std::string stem = fs::relative(file, dir / folder).replace_extension().generic_string();
        if (relative == fs::path("scenes/build.json")) {
            loader.LoadBuildList(scratch);
        } else if (folder == "scenes") {
            loader.LoadBuildList(scratch);
            scratch.services().Provide(std::make_unique<engine::data::DataLoader>(dir, registry));
            // Shared parts (scenes/parts/) are built as scenes of their own.
            loader.BuildScene(scratch, fs::relative(file, dir / "scenes").generic_string());
        } else if (folder == "prefabs") {
            loader.FindTemplate(stem, "test", "");
        } else {
            loader.FindAsset(stem, typeid(void), "test", "");
        }
    }
};

TEST_F(ShippedDataFuzzTest, ShippedDataLoads) {
    ASSERT_FALSE(files.empty());
    EXPECT_TRUE(LoadEverything());
}

TEST_F(ShippedDataFuzzTest, TruncatedFilesAreAlwaysReported) {
    for (const fs::path& file : files) {
        const std::string original = ReadFile(file);
        for (size_t cut : {size_t{0}, original.size() / 3, original.size() / 2, original.size() - 2}) {
            std::ofstream(file, std::ios::binary | std::ios::trunc) << original.substr(0, cut);
            try {
                LoadOne(file);
                ADD_FAILURE() << file << " cut at " << cut << " loaded";
            } catch (const engine::data::LoadError& e) {
                EXPECT_EQ(e.File(), file.string());
                EXPECT_NE(std::string(e.what()).find("not valid JSON"), std::string::npos) << e.what();
            }
        }
        std::ofstream(file, std::ios::binary | std::ios::trunc) << original;
    }
}

TEST_F(ShippedDataFuzzTest, MutatedFilesLoadOrFailCleanly) {
    std::mt19937 random(2026);
    const char replacements[] = {'"', '{', '}', '[', ']', ',', ':', '0', '-', 'x', ' ', '\0', '\xff'};
    for (const fs::path& file : files) {
        const std::string original = ReadFile(file);
        // An asset reads the same wherever it is reached from, so it is
        // read alone, as is a file no scene reads; a scene, a part or a
        // template through the first scene that reads it.
        const bool build = file == dir / "scenes" / "build.json";
        std::string scene = fs::relative(file, dir).begin()->string() == "assets" ? "" : FirstSceneReading(file);
        const bool asset = !build && scene.empty();
        for (int round = 0; round < 12; ++round) {
            std::string mutated = original;
            for (int k = 0; k < 3; ++k) {
                const size_t at = random() % mutated.size();
                mutated[at] = replacements[random() % sizeof replacements];
            }
            std::ofstream(file, std::ios::binary | std::ios::trunc) << mutated;
            // Must not crash; a failure must be a LoadError naming a file.
            if (asset) {
                try {
                    LoadOne(file);
                } catch (const engine::data::LoadError& e) {
                    EXPECT_FALSE(e.File().empty());
                }
            } else {
                LoadEverything(scene);
            }
        }
        std::ofstream(file, std::ios::binary | std::ios::trunc) << original;
    }
    EXPECT_TRUE(LoadEverything()) << "the originals load again";
}

}  // namespace

TEST_F(ShippedDataFuzzTest, ArrowTemplateWithoutItsArrowIsReportedAtStartUp) {
    const fs::path arrow = dir / "prefabs" / "DefaultArrow.json";
    nlohmann::json stripped = nlohmann::json::parse(ReadFile(arrow));
    auto& components = stripped["components"];
    components.erase(std::remove_if(components.begin(), components.end(),
                                    [](const nlohmann::json& c) { return c["type"] == "DefaultArrow"; }),
                     components.end());
    for (const std::string& text : {std::string("{}"), stripped.dump()}) {
        SCOPED_TRACE(text.substr(0, 60));
        std::ofstream(arrow, std::ios::binary | std::ios::trunc) << text;
        const auto error = StartUpError();
        ASSERT_TRUE(error) << "the check passed";
        // Named at the scene file that refers to it, a level or a part it includes.
        EXPECT_EQ(fs::relative(error->File(), dir).begin()->string(), "scenes") << error->what();
        EXPECT_NE(error->Path().find("/components/"), std::string::npos) << error->what();
        EXPECT_NE(std::string(error->what()).find("template 'DefaultArrow' has no"), std::string::npos) << error->what();
    }
}

// Data that used to pass the start-up check and stop the game during play,
// or keep it from ever playing: each is refused at the file and field that
// holds it, in the shipped data as a designer would break it.
TEST_F(ShippedDataFuzzTest, DataThatWouldStopPlayIsReportedAtStartUp) {
    struct Case {
        std::string name;
        fs::path file;
        std::function<void(nlohmann::json&)> edit;
        std::string path;  // where the error is, in `file`
        std::string message;
    };
    std::vector<Case> cases;
    const fs::path flow = dir / "scenes" / "parts" / "Flow.json";
    // The installer is the second object of the flow part.
    for (const char* field : {"_coinPrefab", "_enemyDefaultPrefab", "_enemyWithShieldPrefab", "_enemyArmoredPrefab",
                              "_enemyArmoredLargePrefab", "_enemyDinoPrefab", "_enemyFatPrefab"}) {
        const std::string at = std::string("/objects/1/components/0/") + field;
        cases.push_back({std::string(field) + " left out", flow,
                         [field](nlohmann::json& j) { j["objects"][1]["components"][0].erase(field); }, at, "found none"});
        cases.push_back({std::string(field) + " null", flow,
                         [field](nlohmann::json& j) { j["objects"][1]["components"][0][field] = nullptr; }, at, "found none"});
    }
    for (const char* kind : {"Default", "WithShield", "Armored", "ArmoredLarge", "Dino", "Fat"}) {
        const fs::path prefab = dir / "prefabs" / (std::string("Enemy") + kind + ".json");
        const nlohmann::json components = nlohmann::json::parse(ReadFile(prefab))["components"];
        size_t animator = 0;
        while (components[animator]["type"] != "Animator") ++animator;
        cases.push_back({std::string(kind) + " animator without a controller", prefab,
                         [animator](nlohmann::json& j) { j["components"][animator].erase("controller"); },
                         "/components/" + std::to_string(animator) + "/controller", "expected an animation controller"});
    }
    const fs::path level = dir / "scenes" / "Level1.json";
    const size_t includes = nlohmann::json::parse(ReadFile(level))["include"].size();
    cases.push_back({"a level including the preloader's scene", level,
                     [](nlohmann::json& j) { j["include"].push_back("Preloader.json"); },
                     "/include/" + std::to_string(includes), "'Preloader.json' is a scene of the build list"});
    const size_t flowObjects = nlohmann::json::parse(ReadFile(flow))["objects"].size();
    cases.push_back({"a preloader in a shared part", flow,
                     [](nlohmann::json& j) {
                         j["objects"].push_back({{"name", "Preloader"}, {"components", {{{"type", "Preloader"}}}}});
                     },
                     "/objects/" + std::to_string(flowObjects) + "/components/0/type",
                     "Preloader may stand only in the first scene of the build list"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string original = ReadFile(c.file);
        nlohmann::json broken = nlohmann::json::parse(original);
        c.edit(broken);
        std::ofstream(c.file, std::ios::binary | std::ios::trunc) << broken.dump();
        const auto error = StartUpError("Level1.json");
        std::ofstream(c.file, std::ios::binary | std::ios::trunc) << original;
        if (!error) {
            ADD_FAILURE() << "the check passed";
            continue;
        }
        EXPECT_EQ(error->File(), c.file.string()) << error->what();
        EXPECT_EQ(error->Path(), c.path) << error->what();
        EXPECT_NE(std::string(error->what()).find(c.message), std::string::npos) << error->what();
    }
    EXPECT_TRUE(LoadEverything()) << "the originals load again";
}
