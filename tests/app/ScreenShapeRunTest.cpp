/*
 * Plays the shipped first level from its menu to the loss screen on several screen sizes and
 * checks at each stage where the hidden interface elements lie. SetUp starts the run with a
 * listener on its event lines, which is how the test learns that a tap has reached the fire input.
 * The test body then moves a single clock forward through RunUntil, whose times are points in the
 * run and not durations, so each stage depends on the ones before it.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Context.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/Game.h"
#include "game/player/PlayerHealth.h"
#include "tests/support/ShippedGameRun.h"

namespace {

struct ShapeCase {
    const char* name;
    glm::vec2 screen;
    // The screen takes its shape once the level is laid out (a window
    // resized, a phone turned) rather than before.
    bool afterLoad;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the struct's raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// The shipped first level on screens of several shapes: on the menu, in play
// and on the end screen the hidden power-up cards are wholly off the screen,
// in play so is the upgrade menu, and a tap near either side edge reaches
// the fire input.
class ScreenShapeRun : public ::testing::TestWithParam<ShapeCase> {
protected:
    void SetUp() override {
        // Matches the raw text of the line without parsing it, so the key and value must be
        // written with no space after the colon.
        const auto countFired = [this](std::string_view line) {
            if (line.find("\"ev\":\"UIInputPanel.PointerDown\"") != std::string_view::npos) ++fired;
        };
        std::optional<glm::vec2> screen;
        // For the afterLoad cases the optional stays empty, and the size is set only once the run
        // has reached 0.5 seconds.
        if (!GetParam().afterLoad) screen = GetParam().screen;
        ASSERT_NO_FATAL_FAILURE(run.Start({.scene = 1, .trace = false, .screen = screen, .listener = countFired}));
        RunUntil(0.5);
        if (GetParam().afterLoad) run.session->SetScreenSize(GetParam().screen);
    }

    engine::Context& Context() { return run.Context(); }
    Game::Phase Phase() { return Context().FindFirstActive<Game>()->CurrentPhase(); }
    void RunUntil(double seconds) { run.RunUntil(seconds); }
    const engine::RectTransform& Element(const char* name) {
        // An unknown name throws, which GoogleTest reports as a failure of the test; a match must
        // carry a RectTransform, since the result is dereferenced.
        for (const auto& o : Context().ActiveScene().Objects())
            if (o->Name() == name) return *o->GetComponent<engine::RectTransform>();
        throw std::logic_error(std::string("no ") + name);
    }
    void ExpectCardsOffScreen() { ExpectOffScreen({"PowerUpCardLeft", "PowerUpCardRight"}); }
    void ExpectOffScreen(std::initializer_list<const char*> names) {
        const glm::vec2 canvas = Element("PowerUpCardLeft").FindCanvas()->Size();
        for (const char* name : names) {
            SCOPED_TRACE(name);
            const engine::Rect r = Element(name).CanvasRect();
            // Only the horizontal extent counts, and touching the edge is enough: on a canvas 1080
            // wide, a rect from 1080 to 1500 passes and one from 1079 fails.
            EXPECT_TRUE(r.max.x <= 0.f || r.min.x >= canvas.x) << r.min.x << " to " << r.max.x << " on " << canvas.x;
        }
    }

    testing_support::ShippedGameRun run{std::string("shape-") + GetParam().name};
    int fired = 0;
};

TEST_P(ScreenShapeRun, HiddenCardsAndMenuStayOffScreenAndTapsAtTheEdgesFire) {
    const glm::vec2 screen = GetParam().screen;
    RunUntil(2.5);
    ASSERT_EQ(Phase(), Game::Phase::UpgradeMenu);
    {
        SCOPED_TRACE("on the menu");
        ExpectCardsOffScreen();
    }
    ASSERT_NO_FATAL_FAILURE(run.Tap("StartTap"));
    RunUntil(3.5);
    ASSERT_EQ(Phase(), Game::Phase::Playing);
    {
        SCOPED_TRACE("in play");
        ExpectCardsOffScreen();
        ExpectOffScreen({"UpgradesMenu"});
    }
    auto& events = engine::EventSystem::Of(Context());
    double at = 3.5;
    for (const float edgeX : {20.f, screen.x - 20.f}) {
        SCOPED_TRACE(edgeX);
        const glm::vec2 point{edgeX, screen.y / 2.f};
        // Checks first that nothing covers the panel at this point, so that a covered panel and a
        // tap that does not fire fail differently.
        const auto hit = events.Raycast(point);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.object->Name(), "InputPanel");
        const int before = fired;
        events.QueueTap(point);
        // The clock reaches 4.5 for the left edge and 5.5 for the right, leaving each queued tap a
        // second to arrive.
        RunUntil(at += 1.0);
        EXPECT_EQ(fired, before + 1) << "the tap fires";
    }
    // Turned in play: what is hidden follows the new shape at once.
    run.session->SetScreenSize({screen.y, screen.x});
    // A single frame is all the layout gets to adapt.
    run.Frame();
    {
        SCOPED_TRACE("turned in play");
        ExpectCardsOffScreen();
        ExpectOffScreen({"UpgradesMenu"});
    }
    Context().FindFirstActive<PlayerHealth>()->TakeDamage(1000);
    RunUntil(at + 3.0);
    ASSERT_EQ(Phase(), Game::Phase::Lost);
    {
        SCOPED_TRACE("on the loss screen");
        ExpectCardsOffScreen();
    }
    EXPECT_EQ(run.errors.str(), "");
}

// The last argument supplies the test name suffixes, which must be unique; the fixture also uses
// them to name its runs.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapeRun,
                         ::testing::Values(ShapeCase{"Phone9by16", {1080.f, 1920.f}, false},
                                           ShapeCase{"Phone20by9", {1080.f, 2400.f}, false},
                                           ShapeCase{"Tablet3by4", {1536.f, 2048.f}, false},
                                           ShapeCase{"Landscape16by9", {1920.f, 1080.f}, false},
                                           ShapeCase{"TurnedTo3by4", {1536.f, 2048.f}, true},
                                           ShapeCase{"TurnedTo16by9", {1920.f, 1080.f}, true}),
                         [](const ::testing::TestParamInfo<ShapeCase>& p) { return std::string(p.param.name); });

}  // namespace
