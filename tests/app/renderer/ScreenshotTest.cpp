// Screenshots taken by the real executable under a virtual display. Left out
// of the build (CMake says so) where xvfb-run is not installed.
#ifdef VOLLEY_XVFB_RUN
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <set>
#include <span>
#include <vector>
#include <string>
#include <unistd.h>

#include <stb/stb_image.h>

#include "tests/support/ShellQuote.h"
#include "tests/support/TestData.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Pixel (x, y) with y counted from the top.
    glm::ivec3 At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

Picture Load(const std::filesystem::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 4);
    if (data) {
        p.rgba.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4);
        stbi_image_free(data);
    }
    return p;
}

// A pixel that must look like what should be drawn there.
struct Sample {
    const char* what;
    int x, y;
    bool (*looks)(glm::ivec3);
};

void ExpectSamples(const Picture& p, std::span<const Sample> samples) {
    for (const Sample& s : samples) {
        const glm::ivec3 c = p.At(s.x, s.y);
        EXPECT_TRUE(s.looks(c)) << s.what << " at (" << s.x << ", " << s.y << ") is " << c.x << "," << c.y << "," << c.z;
    }
}

// Pixels of a rectangle of the picture (fractions of its width and height,
// from the top) that look like `looks`.
int Count(const Picture& p, glm::vec2 from, glm::vec2 to, bool (*looks)(glm::ivec3)) {
    int n = 0;
    for (int y = static_cast<int>(from.y * p.height); y < static_cast<int>(to.y * p.height); ++y)
        for (int x = static_cast<int>(from.x * p.width); x < static_cast<int>(to.x * p.width); ++x) n += looks(p.At(x, y));
    return n;
}

bool White(glm::ivec3 c) { return c.x > 235 && c.y > 235 && c.z > 235; }
bool HealthRed(glm::ivec3 c) { return c.x > 180 && c.y < 80 && c.z < 90; }
bool MarkerGold(glm::ivec3 c) { return c.x > 220 && c.y > 150 && c.y < 210 && c.z < 90; }
bool WallGrey(glm::ivec3 c) {
    return c.x > 60 && c.x < 200 && std::abs(c.x - c.y) < 12 && std::abs(c.y - c.z) < 12;
}

// White ink of the start text, in its band under the heads-up display.
int StartTextInk(const Picture& p) { return Count(p, {0.2f, 0.2f}, {0.8f, 0.4f}, White); }

using testing_support::ShellQuote;

// Runs the game under its own virtual display, in `dir`; `arguments` are
// shell words already quoted. Standard error goes to err.txt and what xauth
// and Xvfb say to xvfb.log, both in `dir`.
int RunVolley(const std::string& arguments, const std::filesystem::path& dir) {
    // LeakSanitizer counts the GL driver's own allocations as leaks: leak
    // checks go off, the other sanitizer options the caller set stay. Tests
    // run side by side: each process starts its search for a free display
    // number at a place of its own (ctest also runs these one at a time).
    // The authority file lives in the test's own directory: left to itself,
    // xvfb-run makes a temporary directory and exits 5 when it cannot remove
    // it, hiding the game's exit code. xvfb-run pastes that file's path into
    // the server's command line unquoted, so it is named relative to `dir`.
    // Mesa's shader cache stays out of $HOME.
    const int display = 200 + static_cast<int>(::getpid() % 3000);
    const std::string command = "cd " + ShellQuote(dir) +
                                " && ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
                                " MESA_SHADER_CACHE_DISABLE=true " +
                                ShellQuote(std::string(VOLLEY_XVFB_RUN)) + " -a -n " + std::to_string(display) +
                                " -e " + ShellQuote(dir / "xvfb.log") + " -f Xauthority -s '-screen 0 1280x720x24' " +
                                ShellQuote(std::string(VOLLEY_BINARY)) + " " + arguments + " >/dev/null 2>" +
                                ShellQuote(dir / "err.txt");
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a failed run said: the game's standard error, then the display's log.
std::string Said(const std::filesystem::path& dir) {
    return Read(dir / "err.txt") + "--- xvfb.log ---\n" + Read(dir / "xvfb.log");
}

class ScreenshotTest : public ::testing::Test {
protected:
    ScreenshotTest() {
        // A space and a quote in the name keep every path of the command
        // line honestly quoted.
        dir = std::filesystem::temp_directory_path() / ("volley shot '" + std::to_string(::getpid()) + "-" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "save");
    }
    ~ScreenshotTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    // A scene made for the picture: a blue sky, a green floor, a red box in
    // the middle of the view and a white square in the top-left corner.
    void WriteTestScene(const std::string& moreObjects = "") {
        std::filesystem::create_directories(dir / "data/scenes");
        std::filesystem::create_directories(dir / "data/assets");
        std::ofstream(dir / "data/scenes/build.json") << R"({"layers": {"Default": 0, "UI": 5}, "scenes": ["Shot.json"]})";
        std::ofstream(dir / "data/assets/Red.json") << R"({"type": "Material", "color": [0.9, 0.1, 0.1, 1]})";
        std::ofstream(dir / "data/assets/Green.json") << R"({"type": "Material", "color": [0.2, 0.7, 0.2, 1]})";
        auto scene = nlohmann::json::parse(testing_support::TestData("ScreenshotScene"));
        for (auto& object : nlohmann::json::parse("[" + moreObjects + "]")) scene["objects"].push_back(object);
        std::ofstream(dir / "data/scenes/Shot.json") << scene.dump();
    }

    // Runs the game with `arguments` plus a screenshot at `at` seconds into
    // `name` in the test's folder, and reads back the 540 x 960 picture.
    void Shoot(const std::string& arguments, const std::string& name, const std::string& at, Picture& picture) {
        const auto shot = dir / name;
        ASSERT_EQ(RunVolley(arguments + " --screenshot " + ShellQuote(shot) + " --at " + at, dir), 0) << Said(dir);
        picture = Load(shot);
        ASSERT_EQ(picture.width, 540);
        ASSERT_EQ(picture.height, 960);
    }

    std::filesystem::path dir;
};

TEST_F(ScreenshotTest, DrawsTheSceneThroughTheMainCameraAndTheUiOverIt) {
    WriteTestScene();
    Picture p;
    ASSERT_NO_FATAL_FAILURE(
        Shoot("--data " + ShellQuote(dir / "data") + " --save-dir " + ShellQuote(dir / "save"), "shot.png", "0.1", p));

    const Sample samples[] = {
        {"the white corner image", 30, 30, [](glm::ivec3 c) { return c.x > 240 && c.y > 240 && c.z > 240; }},
        {"the sky behind the scene", 400, 40, [](glm::ivec3 c) { return c.z > 180 && c.x < 60 && c.y < 80; }},
        {"the red box in the middle", 270, 480, [](glm::ivec3 c) { return c.x > 120 && c.y < 60 && c.z < 60; }},
        {"the green floor below", 270, 930, [](glm::ivec3 c) { return c.y > 100 && c.x < c.y && c.z < c.y; }},
    };
    ExpectSamples(p, samples);
    // The box stands on the floor: its contact shadow darkens the floor at its foot.
    const glm::ivec3 open = p.At(40, 900);
    bool darker = false;
    for (int y = 560; y < 700 && !darker; ++y) {
        const glm::ivec3 c = p.At(270, y);
        darker = c.y < open.y - 15 && c.x < 60;
    }
    EXPECT_TRUE(darker) << "no contact shadow below the box";
}

// What the run said about its frame: "(N draw calls, P parts drawn, C out of view)".
struct FrameCost {
    int drawCalls = -1, parts = -1, culled = -1;
};
FrameCost CostSaid(const std::string& said) {
    FrameCost cost;
    const size_t at = said.find(" s (");
    if (at != std::string::npos)
        std::sscanf(said.c_str() + at, " s (%d draw calls, %d parts drawn, %d out of view)", &cost.drawCalls, &cost.parts,
                    &cost.culled);
    return cost;
}

// Figures of the model library in rows, `ahead` of them in front of the
// camera and `behind` of them at its back, as JSON objects between commas.
std::string Figures(int ahead, int behind) {
    std::string objects;
    for (int i = 0; i < ahead + behind; ++i) {
        // Rows of ten filled from the middle out, so that a few are all in view.
        const int slot = i % 10;
        const float x = (slot % 2 == 0 ? 1.f : -1.f) * (static_cast<float>(slot / 2) + 0.5f) * 1.1f;
        const float z = i < ahead ? static_cast<float>(i / 10) * 1.5f : -30.f - static_cast<float>(i / 10) * 1.5f;
        const char* kinds[] = {"Enemy.Default", "Enemy.WithShield", "Enemy.Armored"};
        objects += std::string(objects.empty() ? "" : ", ") + R"({ "id": "figure)" + std::to_string(i) + R"(", "name": "Figure", "position": [)" +
                   std::to_string(x) + ", 0, " + std::to_string(z) +
                   R"(], "components": [{ "type": "MeshRenderer", "model": ")" + kinds[i % 3] + R"(" }] })";
    }
    return objects;
}

TEST_F(ScreenshotTest, DrawCallsStayTheSameWhateverTheNumberOfFiguresAndUnseenOnesAreLeftOut) {
    struct Crowd {
        int ahead, behind;
    };
    const Crowd crowds[] = {{3, 0}, {60, 0}, {60, 240}};
    std::vector<FrameCost> costs;
    for (const Crowd& crowd : crowds) {
        SCOPED_TRACE(std::to_string(crowd.ahead) + " ahead, " + std::to_string(crowd.behind) + " behind");
        WriteTestScene(Figures(crowd.ahead, crowd.behind));
        Picture p;
        ASSERT_NO_FATAL_FAILURE(Shoot("--data " + ShellQuote(dir / "data") + " --save-dir " + ShellQuote(dir / "save"),
                                      "crowd.png", "0.1", p));
        costs.push_back(CostSaid(Read(dir / "err.txt")));
        ASSERT_GT(costs.back().drawCalls, 0) << Read(dir / "err.txt");
    }
    EXPECT_EQ(costs[1].drawCalls, costs[0].drawCalls) << "twenty times the figures, the same draw calls";
    EXPECT_EQ(costs[2].drawCalls, costs[1].drawCalls);
    EXPECT_GT(costs[1].parts, costs[0].parts * 10);
    EXPECT_EQ(costs[2].parts, costs[1].parts) << "figures behind the camera are not drawn";
    EXPECT_GE(costs[2].culled - costs[1].culled, 240 * 7) << "every part of them (and their shadows) is left out";
}

// A figure whose animator is switched off (its ragdoll has taken over) is
// drawn fallen, and whatever hangs below the animator (an arrow stuck in it)
// falls with it; the standing one beside it keeps both upright.
TEST_F(ScreenshotTest, AFigureWhoseAnimatorIsOffLiesWithWhatItCarries) {
    WriteTestScene();
    std::ofstream(dir / "data/assets/Yellow.json") << R"({"type": "Material", "color": [1, 0.95, 0.05, 1]})";
    std::ofstream(dir / "data/assets/Stand.json")
        << R"({"type": "AnimatorController", "states": [{"name": "Idle", "length": 1, "loop": true}]})";
    const auto figure = [](const char* name, float x, bool animatorOn) {
        return std::string(R"({ "name": ")") + name + R"(", "position": [)" + std::to_string(x) +
               R"(, 0, 4], "components": [{ "type": "Animator", "enabled": )" + (animatorOn ? "true" : "false") +
               R"(, "controller": { "asset": "Stand" } }], "children": [
                 { "name": "Mesh", "components": [{ "type": "SkinnedMeshRenderer", "model": "Enemy.Default" }] },
                 { "name": "Mark", "position": [0, 1.6, 0], "scale": [0.5, 0.5, 0.5],
                   "components": [{ "type": "MeshRenderer", "primitive": "Box", "materials": [{ "asset": "Yellow" }] }] } ] })";
    };
    std::ofstream(dir / "data/scenes/Shot.json") << R"({"objects": [
    { "name": "Camera", "position": [0, 5, -10], "rotation": [21.8, 0, 0],
      "components": [{ "type": "Camera", "main": true, "backgroundColor": [0.1, 0.2, 0.9, 1] }] },
    { "name": "Floor", "scale": [60, 1, 60],
      "components": [{ "type": "MeshRenderer", "primitive": "Plane", "materials": [{ "asset": "Green" }] }] },
    )" + figure("Standing", -2.f, true) + "," + figure("Fallen", 2.f, false) + "]}";
    Picture p;
    ASSERT_NO_FATAL_FAILURE(
        Shoot("--data " + ShellQuote(dir / "data") + " --save-dir " + ShellQuote(dir / "save"), "fallen.png", "0.1", p));
    // The topmost yellow row of each half of the picture.
    const auto topOfMark = [&p](int fromX, int toX) {
        for (int y = 0; y < p.height; ++y)
            for (int x = fromX; x < toX; ++x) {
                const glm::ivec3 c = p.At(x, y);
                if (c.x > 200 && c.y > 180 && c.z < 80) return y;
            }
        return -1;
    };
    const int standing = topOfMark(0, p.width / 2), fallen = topOfMark(p.width / 2, p.width);
    ASSERT_GE(standing, 0) << "no mark on the standing figure";
    ASSERT_GE(fallen, 0) << "the fallen figure's mark is not drawn";
    EXPECT_GT(fallen, standing + 40) << "the fallen figure's mark is as high as the standing one's";
}

// A figure at the end of its dying pose lies on the floor; its contact
// shadow keeps the size it has standing, so no dark disc lies where no body is.
TEST_F(ScreenshotTest, ADyingFigureCastsTheShadowItCastsStanding) {
    WriteTestScene();
    std::ofstream(dir / "data/assets/Stand.json")
        << R"({"type": "AnimatorController", "states": [{"name": "Idle", "length": 1, "loop": true}]})";
    std::ofstream(dir / "data/assets/Dying.json")
        << R"({"type": "AnimatorController", "defaultState": "Die", "states": [{"name": "Die", "length": 0.3}]})";
    const auto figure = [](const char* name, float x, const char* controller) {
        return std::string(R"({ "name": ")") + name + R"(", "position": [)" + std::to_string(x) +
               R"(, 0, 4], "components": [{ "type": "Animator", "controller": { "asset": ")" + controller +
               R"(" } }], "children": [
                 { "name": "Mesh", "components": [{ "type": "SkinnedMeshRenderer", "model": "Enemy.Default" }] } ] })";
    };
    std::ofstream(dir / "data/scenes/Shot.json") << R"({"objects": [
    { "name": "Camera", "position": [0, 5, -10], "rotation": [21.8, 0, 0],
      "components": [{ "type": "Camera", "main": true, "backgroundColor": [0.1, 0.2, 0.9, 1] }] },
    { "name": "Floor", "scale": [60, 1, 60],
      "components": [{ "type": "MeshRenderer", "primitive": "Plane", "materials": [{ "asset": "Green" }] }] },
    )" + figure("Standing", -2.5f, "Stand") + "," + figure("Dying", 2.5f, "Dying") + "]}";
    Picture p;
    ASSERT_NO_FATAL_FAILURE(
        Shoot("--data " + ShellQuote(dir / "data") + " --save-dir " + ShellQuote(dir / "save"), "dying.png", "0.6", p));
    // Floor darkened by a shadow: green, clearly below the open floor's green.
    const glm::ivec3 open = p.At(10, p.height - 10);
    const auto shadowPixels = [&](int fromX, int toX) {
        int n = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = fromX; x < toX; ++x) {
                const glm::ivec3 c = p.At(x, y);
                if (c.y < open.y - 15 && c.y > c.x + 10 && c.y > c.z + 10) ++n;
            }
        return n;
    };
    const int standing = shadowPixels(0, p.width / 2), dying = shadowPixels(p.width / 2, p.width);
    ASSERT_GT(standing, 20) << "no shadow under the standing figure";
    EXPECT_LT(dying, 2 * standing) << "the dying figure's shadow is " << dying << " pixels against " << standing;
}

TEST_F(ScreenshotTest, TheShippedLevelShowsItsStartTextOverTheUpgradeMenu) {
    Picture p;
    ASSERT_NO_FATAL_FAILURE(Shoot("--save-dir " + ShellQuote(dir / "save"), "menu.png", "2", p));
    EXPECT_GT(StartTextInk(p), 200) << "no start text under the heads-up display";
    // Beside each button's picture, a tenth of the width left of its middle.
    const Sample samples[] = {
        {"the health button", static_cast<int>(p.width * (0.2 - 0.1)), static_cast<int>(p.height * 0.8),
         [](glm::ivec3 c) { return c.x > 150 && c.y < 90 && c.z < 90; }},
        {"the arrows button", static_cast<int>(p.width * (0.5 - 0.1)), static_cast<int>(p.height * 0.8),
         [](glm::ivec3 c) { return c.z > 150 && c.x < 90; }},
        {"the speed button", static_cast<int>(p.width * (0.8 - 0.1)), static_cast<int>(p.height * 0.8),
         [](glm::ivec3 c) { return c.y > 120 && c.x < 90 && c.z < 100; }},
    };
    ExpectSamples(p, samples);
}

struct ShapeCase {
    const char* name;
    const char* size;
    int width;
};

class ScreenShapes : public ScreenshotTest, public ::testing::WithParamInterface<ShapeCase> {};

// In play on a 9:16 and on a 20:9 phone: the health bar and the progress bar
// at the top, and both side walls of the arena inside the picture.
TEST_P(ScreenShapes, PlayShowsTheHudAndTheWholeWidthOfTheArena) {
    const ShapeCase& c = GetParam();
    std::ofstream(dir / "play.txt") << "2.5 tap @StartTap\n3.5 tap @InputPanel\n";
    const auto shot = dir / "play.png";
    ASSERT_EQ(RunVolley("--save-dir " + ShellQuote(dir / "save") + " --script " + ShellQuote(dir / "play.txt") +
                            " --size " + c.size + " --screenshot " + ShellQuote(shot) + " --at 3.8",
                        dir),
              0)
        << Said(dir);
    const Picture p = Load(shot);
    ASSERT_EQ(p.width, c.width);
    ASSERT_EQ(p.height, 960);
    EXPECT_GT(Count(p, {0.f, 0.1f}, {0.4f, 0.2f}, HealthRed), 400) << "the health bar, top left";
    EXPECT_GT(Count(p, {0.f, 0.f}, {0.35f, 0.12f}, MarkerGold), 400) << "the current level's marker";
    EXPECT_GT(Count(p, {0.65f, 0.f}, {1.f, 0.12f}, MarkerGold), 200) << "the next level's marker";
    EXPECT_GT(Count(p, {0.f, 0.35f}, {0.15f, 0.65f}, WallGrey), 300) << "the left wall";
    EXPECT_GT(Count(p, {0.85f, 0.35f}, {1.f, 0.65f}, WallGrey), 300) << "the right wall";
    EXPECT_LT(StartTextInk(p), 50) << "the start text is still shown in play";
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenShapes,
                         ::testing::Values(ShapeCase{"Tall9by16", "540x960", 540}, ShapeCase{"Taller20by9", "432x960", 432}),
                         [](const ::testing::TestParamInfo<ShapeCase>& p) { return std::string(p.param.name); });

TEST_F(ScreenshotTest, AScreenshotThatCannotBeWrittenFailsAndSaysSo) {
    WriteTestScene();
    std::filesystem::create_directories(dir / "folder");
    // A path that cannot take a picture is refused before the window opens
    // (2); a full disk takes the file and refuses its bytes (1).
    const struct {
        std::string path;
        int status;
        const char* problem;
    } cases[] = {
        {"/nonexistent/dir/x.png", 2, "no folder '/nonexistent/dir' to write in"},
        {(dir / "folder").string(), 2, "it is a directory"},
        {"/dev/full", 1, "No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(RunVolley("--data " + ShellQuote(dir / "data") + " --save-dir " + ShellQuote(dir / "save") +
                                " --screenshot " + ShellQuote(c.path) + " --at 0",
                            dir),
                  c.status)
            << Said(dir);
        const std::string said = Read(dir / "err.txt");
        EXPECT_NE(said.find("cannot write the screenshot '" + c.path + "': "), std::string::npos) << Said(dir);
        EXPECT_NE(said.find(c.problem), std::string::npos) << Said(dir);
        EXPECT_EQ(said.find("wrote"), std::string::npos) << said;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

// The picture replaces the file a link points to; the link stays a link.
TEST_F(ScreenshotTest, AScreenshotThroughALinkReplacesItsTarget) {
    WriteTestScene();
    std::ofstream(dir / "old.png") << "not a picture";
    std::filesystem::create_symlink("old.png", dir / "link.png");
    EXPECT_EQ(RunVolley("--data " + ShellQuote(dir / "data") + " --save-dir " + ShellQuote(dir / "save") +
                            " --screenshot " + ShellQuote(dir / "link.png") + " --at 0",
                        dir),
              0)
        << Said(dir);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.png"));
    const Picture picture = Load(dir / "old.png");
    EXPECT_EQ(picture.width, 540);
    EXPECT_EQ(picture.height, 960);
}

}  // namespace
#endif
