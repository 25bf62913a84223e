/*
 * Checks how a canvas converts between screen pixels and its own units, and which graphics it
 * lists for drawing, in what order and with which rectangle, colour, scale and tap flag. Most
 * tests build a small tree under the fixture's canvas, change a size, scale or active state, and
 * read the result again without ticking the context. The screen size lives in the context's
 * CanvasRegistry, not in a canvas, so tests change it there. The fixture starts at 1080 x 1920,
 * where one canvas unit is one pixel.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::CanvasScaleMode;

class CanvasTest : public uitest::UiFixture {
protected:
    // Reduces the draw list to object names, so that one comparison covers order, missing graphics
    // and unexpected ones.
    std::vector<std::string> DrawnNames(const engine::Canvas& c) const {
        std::vector<std::string> names;
        for (const auto& item : c.DrawItems()) names.push_back(item.graphic->gameObject().Name());
        return names;
    }
};

TEST_F(CanvasTest, ScaleRuleFitsTheReferenceResolutionToTheScreen) {
    struct Case {
        glm::vec2 screen;
        CanvasScaleMode mode;
        float scale;
        glm::vec2 size;
    };
    // Size is the screen divided by the scale, and Fit takes the smaller of the two ratios. For
    // 1920 x 1080 these are 1920/1080 = 1.78 and 1080/1920 = 0.5625, so 0.5625 wins and the canvas
    // is 1920/0.5625 = 3413.333 wide and 1080/0.5625 = 1920 high. MatchHeight on 1080 x 2400 uses
    // 2400/1920 = 1.25 alone, which narrows the canvas to 1080/1.25 = 864.
    const Case cases[] = {
        {{1080, 1920}, CanvasScaleMode::Fit, 1.f, {1080, 1920}},
        {{540, 960}, CanvasScaleMode::Fit, .5f, {1080, 1920}},
        {{1920, 1080}, CanvasScaleMode::Fit, .5625f, {3413.333f, 1920}},
        {{1080, 2400}, CanvasScaleMode::Fit, 1.f, {1080, 2400}},
        {{1080, 2400}, CanvasScaleMode::MatchHeight, 1.25f, {864, 1920}},
        {{1920, 1080}, CanvasScaleMode::MatchWidth, 1920.f / 1080.f, {1080, 607.5f}},
        {{0, -5}, CanvasScaleMode::Fit, 1.f / 1920.f, {1920, 1920}},  // a screen of at least one pixel
    };
    for (const Case& c : cases) {
        // One canvas serves all the rows, so each row sets both screen and mode, and the scale and
        // size must follow at once.
        engine::CanvasRegistry::Of(context).SetScreenSize(c.screen);
        canvas->SetScaleMode(c.mode);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(canvas->Size().x, c.size.x, 1e-2f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(canvas->Size().y, c.size.y, 1e-2f) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(CanvasTest, ScreenAndCanvasPointsConvertBothWays) {
    engine::CanvasRegistry::Of(context).SetScreenSize({540.f, 960.f});
    // Half the reference size gives scale 0.5, so 270/0.5 = 540 and 480/0.5 = 960; the way back
    // multiplies, 1080 x 0.5 = 540.
    EXPECT_EQ(canvas->ScreenToCanvas({270.f, 480.f}), glm::vec2(540.f, 960.f));
    EXPECT_EQ(canvas->CanvasToScreen({1080.f, 0.f}), glm::vec2(540.f, 0.f));
    const glm::vec2 p{123.f, 777.f};
    EXPECT_NEAR(canvas->ScreenToCanvas(canvas->CanvasToScreen(p)).x, p.x, 1e-3f);
    EXPECT_NEAR(canvas->ScreenToCanvas(canvas->CanvasToScreen(p)).y, p.y, 1e-3f);
}

// Layouts that park things off screen hear of a new shape once, and of no
// "change" that leaves the size as it was.
TEST_F(CanvasTest, AScreenOfANewSizeIsAnnouncedOnce) {
    struct Listener {
        int heard = 0;
        void Heard() { ++heard; }
    } listener;
    auto& registry = engine::CanvasRegistry::Of(context);
    registry.ScreenResized.Add(&listener, &Listener::Heard);
    registry.SetScreenSize(registry.ScreenSize());
    EXPECT_EQ(listener.heard, 0);
    registry.SetScreenSize({1920.f, 1080.f});
    EXPECT_EQ(listener.heard, 1);
    registry.SetScreenSize({1920.f, 1080.f});
    EXPECT_EQ(listener.heard, 1);
    // The listener is a local that dies before the fixture's context, so it is taken off the
    // registry here; the resize that follows shows that it no longer hears anything.
    registry.ScreenResized.Remove(&listener, &Listener::Heard);
    registry.SetScreenSize({540.f, 960.f});
    EXPECT_EQ(listener.heard, 1);
}

TEST_F(CanvasTest, DrawOrderIsDepthFirstInSiblingOrderSkippingWhatIsOff) {
    ImageBox("A", uitest::Box({0, 0}, {10, 10}));
    auto& b = ImageBox("B", uitest::Box({0, 0}, {10, 10}));
    ImageBox("B1", uitest::Box({0, 0}, {10, 10}), &b.transform());
    ImageBox("C", uitest::Box({0, 0}, {10, 10}));
    auto& hidden = ImageBox("Hidden", uitest::Box({0, 0}, {10, 10}));
    ImageBox("UnderHidden", uitest::Box({0, 0}, {10, 10}), &hidden.transform());
    // Switches off the component while its object stays active, unlike Hidden below, whose whole
    // object is deactivated and takes UnderHidden with it.
    ImageBox("Disabled", uitest::Box({0, 0}, {10, 10})).SetEnabled(false);
    auto& nested = Element("Nested", uitest::Box({0, 0}, {10, 10}));
    // A canvas inside a canvas claims the graphics below it, so InNested is listed by this one and
    // not by the outer canvas.
    auto& nestedCanvas = nested.AddComponent<engine::Canvas>();
    ImageBox("InNested", uitest::Box({0, 0}, {10, 10}), &nested.transform());
    hidden.gameObject().SetActive(false);

    EXPECT_EQ(DrawnNames(*canvas), (std::vector<std::string>{"A", "B", "B1", "C"}));
    EXPECT_EQ(DrawnNames(nestedCanvas), (std::vector<std::string>{"InNested"}));

    // Disabling the nested canvas must not hand its graphics back to the outer one: they are drawn
    // by neither.
    nestedCanvas.SetEnabled(false);
    EXPECT_TRUE(nestedCanvas.DrawItems().empty());
    EXPECT_EQ(DrawnNames(*canvas), (std::vector<std::string>{"A", "B", "B1", "C"}));
}

TEST_F(CanvasTest, CanvasesAreOrderedBySortOrderThenByCreation) {
    auto& top = context.CreateObject("Top").AddComponent<engine::Canvas>();
    auto& bottom = context.CreateObject("Bottom").AddComponent<engine::Canvas>();
    auto& later = context.CreateObject("Later").AddComponent<engine::Canvas>();
    top.SetSortOrder(5);
    bottom.SetSortOrder(-1);
    const auto sorted = engine::CanvasRegistry::Of(context).SortedCanvases();
    // The fixture's canvas and Later both keep the default order, which falls between -1 and 5;
    // the tie goes to the fixture's canvas because its constructor made it first.
    EXPECT_EQ(sorted, (std::vector<engine::Canvas*>{&bottom, canvas, &later, &top}));

    later.gameObject().SetActive(false);
    EXPECT_EQ(engine::CanvasRegistry::Of(context).SortedCanvases(), (std::vector<engine::Canvas*>{&bottom, canvas, &top}));
}

TEST_F(CanvasTest, DrawItemCarriesRectangleAndColourWithTheGroupsAlpha) {
    auto& outer = Element("Outer", uitest::Box({100, 100}, {500, 500}));
    outer.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    auto& inner = Element("Inner", uitest::Box({10, 20}, {100, 50}), &outer.transform());
    inner.AddComponent<engine::CanvasGroup>().SetAlpha(0.4f);
    auto& image = inner.AddComponent<engine::Image>();
    image.SetColor({1.f, 0.5f, 0.25f, 0.5f});
    auto& text = context.CreateObject("Caption", &inner.transform()).AddComponent<engine::Text>();
    text.SetContent("12");

    const auto items = canvas->DrawItems();
    ASSERT_EQ(items.size(), 2u);
    // Offsets add up through the parents: (100, 100) + (10, 20) = (110, 120), and the size 100 x
    // 50 puts the far corner at (210, 170).
    EXPECT_EQ(items[0].rect, (engine::Rect{{110, 120}, {210, 170}}));
    // The image's own alpha is multiplied by both groups: 0.5 x 0.4 x 0.5 = 0.1. Red, green and
    // blue stay as set. The caption, opaque itself, ends at 0.5 x 0.4 = 0.2.
    EXPECT_NEAR(items[0].color.w, 0.1f, 1e-6f);
    EXPECT_EQ(glm::vec3(items[0].color), glm::vec3(1.f, 0.5f, 0.25f));
    EXPECT_EQ(items[1].rect, items[0].rect);  // the caption fills its parent
    EXPECT_NEAR(items[1].color.w, 0.2f, 1e-6f);
}

}  // namespace

namespace {

class CanvasItemTest : public uitest::UiFixture {};

TEST_F(CanvasItemTest, FlattenedGraphicIsDrawnButCatchesNoTaps) {
    auto& panel = ImageBox("Panel", uitest::Box({0, 0}, {100, 100}));
    auto& icon = ImageBox("Icon", uitest::Box({10, 10}, {20, 20}), &panel.transform());
    // A zero height leaves the panel and its child no area to hit, yet both must remain in the
    // draw list.
    panel.transform().SetLocalScale({1.f, 0.f, 1.f});
    const auto items = canvas->DrawItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].graphic.Get(), &icon);
    EXPECT_FALSE(items[0].catchesTaps);
    EXPECT_FALSE(items[1].catchesTaps);
    EXPECT_EQ(items[1].scale, glm::vec2(1.f, 0.f)) << "the parents' scale reaches the child, for its text size";
    icon.transform().SetLocalScale({0.5f, 2.f, 1.f});
    panel.transform().SetLocalScale({2.f, 0.5f, 1.f});
    // Scales multiply per axis down the tree: 2 x 0.5 and 0.5 x 2 both give 1.
    EXPECT_EQ(canvas->DrawItems()[1].scale, glm::vec2(1.f, 1.f));
    // The icon keeps its own 0.5 x 2 scale; with no zero left on either axis it catches taps
    // again.
    panel.transform().SetLocalScale({1.f, 1.f, 1.f});
    EXPECT_TRUE(canvas->DrawItems()[1].catchesTaps);
}

}  // namespace
