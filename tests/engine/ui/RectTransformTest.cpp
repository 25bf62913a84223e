/*
 * Checks the rectangle that anchors, pivot, position, size and scale give an element in canvas
 * units. The tables cover elements directly on the canvas and inside a scaled parent; the
 * remaining tests cover plain objects in between, unscaled size, setting a position in canvas
 * units, a change of screen and an element with no canvas. Expected values assume the fixture's
 * canvas measures 1080 by 1920 unless a test resizes the screen.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Rect;
using uitest::Layout;

// Compares the edges one by one with a small tolerance, because scaling leaves rounding errors,
// and names the table row in each failure.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f) << label;
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f) << label;
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f) << label;
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f) << label;
}

class RectTransformTest : public uitest::UiFixture {};

TEST_F(RectTransformTest, ElementOnTheCanvasFollowsAnchorsPivotAndScale) {
    struct Case {
        const char* label;
        Layout layout;
        Rect expected;
    };
    // A layout lists lower anchor, upper anchor, pivot, position, size and scale. The size is
    // added to the span between the anchors: the inset row has 1080 - 40 = 1040 across, centred,
    // so 20 to 1060. With equal anchors the span is 0 and the size stands alone. Scale works about
    // the pivot, and the mirrored row runs from 200 back to 100 but is still reported with min
    // below max.
    const Case cases[] = {
        {"centre point anchor, centre pivot", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {1, 1}}, {{490, 935}, {590, 985}}},
        {"bottom-left anchor and pivot", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {1, 1}}, {{10, 20}, {110, 70}}},
        {"top-right anchor and pivot", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1, 1}}, {{970, 1850}, {1070, 1900}}},
        {"pivot top-left at the centre", {{.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {100, 50}, {1, 1}}, {{540, 910}, {640, 960}}},
        {"full stretch", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {1, 1}}, {{0, 0}, {1080, 1920}}},
        {"full stretch inset by 20", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40}, {1, 1}}, {{20, 20}, {1060, 1900}}},
        {"bottom strip stretched across", {{0, 0}, {1, 0}, {.5f, 0}, {0, 100}, {-100, 200}, {1, 1}}, {{50, 100}, {1030, 300}}},
        {"stretch moved by anchored position", {{0, 0}, {1, 1}, {.5f, .5f}, {30, -40}, {0, 0}, {1, 1}}, {{30, -40}, {1110, 1880}}},
        {"scale 2 about a centre pivot", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {2, 2}}, {{440, 910}, {640, 1010}}},
        {"scale 2 about a bottom-left pivot", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {2, 2}}, {{10, 20}, {210, 120}}},
        {"mirrored by a negative scale", {{0, 0}, {0, 0}, {0, 0}, {200, 0}, {100, 50}, {-1, 1}}, {{100, 0}, {200, 50}}},
    };
    for (const Case& c : cases) {
        auto& rt = uitest::Place(context.CreateObject(c.label, &Root()), c.layout);
        ExpectRect(rt.CanvasRect(), c.expected, c.label);
    }
}

TEST_F(RectTransformTest, NestedElementsLayOutInTheirParentsScaledRectangle) {
    struct Case {
        const char* label;
        Layout parent;
        Layout child;
        Rect expected;
    };
    const Layout parentBox = uitest::Box({100, 200}, {400, 300});
    // Box puts the pivot at the lower-left corner, so halving the scale keeps the corner at 100,
    // 200 and shrinks the parent to 200 by 150.
    Layout halfParent = parentBox;
    halfParent.scale = {.5f, .5f};
    Layout centredHalfParent = {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 300}, {.5f, .5f}};
    // In the shrinking row the child's offset of 100 becomes 50 and its size of 40 becomes 20,
    // which gives 150, 250 to 170, 270. Scaled about its centre at 540, 960, the 400 by 300 parent
    // covers 440 to 640 and 885 to 1035.
    const Case cases[] = {
        {"stretch inset by 10", parentBox, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}, {1, 1}}, {{110, 210}, {490, 490}}},
        {"top-right corner", parentBox, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}, {1, 1}}, {{450, 450}, {500, 500}}},
        {"left half", parentBox, {{0, 0}, {.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {1, 1}}, {{100, 200}, {300, 500}}},
        {"parent scaled about its corner", halfParent, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {1, 1}}, {{100, 200}, {300, 350}}},
        {"offset shrinks with the parent", halfParent, uitest::Box({100, 100}, {40, 40}), {{150, 250}, {170, 270}}},
        {"parent scaled about its centre", centredHalfParent, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {1, 1}}, {{440, 885}, {640, 1035}}},
    };
    for (const Case& c : cases) {
        auto& parent = context.CreateObject(std::string(c.label) + " parent", &Root());
        uitest::Place(parent, c.parent);
        auto& rt = uitest::Place(context.CreateObject(c.label, &parent.transform()), c.child);
        ExpectRect(rt.CanvasRect(), c.expected, c.label);
    }
}

TEST_F(RectTransformTest, ObjectWithoutRectangleFillsItsParent) {
    auto& panel = Element("Panel", uitest::Box({100, 200}, {400, 300}));
    // Gets no layout of its own, so it has to pass the panel's rectangle on to the leaf as if it
    // were fully stretched.
    auto& plain = context.CreateObject("Plain", &panel.transform());
    auto& rt = uitest::Place(context.CreateObject("Leaf", &plain.transform()),
                             {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}, {1, 1}});
    ExpectRect(rt.CanvasRect(), {{450, 450}, {500, 500}}, "through a plain object");
    plain.transform().SetLocalScale({0.5f, 0.5f, 1.f});  // about the centre of the panel
    // The panel's centre is 300, 350, so the halved object ends at 400, 425. The leaf in that
    // corner shrinks from 50 to 25 units and covers 375 to 400 by 400 to 425.
    ExpectRect(rt.CanvasRect(), {{375, 400}, {400, 425}}, "through a scaled plain object");
}

TEST_F(RectTransformTest, SizeIsTheUnscaledWidthAndHeightThroughStretchedAnchors) {
    // Stretched across with -80, the strip is 1080 - 80 = 1000 wide; its vertical anchors
    // coincide, so the height is the plain 120. The scale of 3 must not show in the result.
    auto& strip = uitest::Place(context.CreateObject("Strip", &Root()), {{0, 0}, {1, 0}, {.5f, 0}, {0, 0}, {-80, 120}, {3, 3}});
    EXPECT_EQ(strip.Size(), glm::vec2(1000.f, 120.f));
}

TEST_F(RectTransformTest, SetCanvasPositionPutsThePivotOnTheCanvasPoint) {
    // The parent is scaled and the coin anchored to its lower-right corner, so canvas units and
    // anchored units differ. That corner is at 640, 885; reaching 123, 456 takes -517, -429 on the
    // canvas, which is -1034, -858 in the parent's units.
    auto& parent = Element("Parent", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 300}, {.5f, .5f}});
    auto& coin = uitest::Place(context.CreateObject("Coin", &parent.transform()),
                               {{1, 0}, {1, 0}, {.5f, .5f}, {7, 9}, {50, 50}, {2, 2}});
    coin.SetCanvasPosition({123.f, 456.f});
    EXPECT_NEAR(coin.CanvasPosition().x, 123.f, 1e-3f);
    EXPECT_NEAR(coin.CanvasPosition().y, 456.f, 1e-3f);

    // A parent flattened on x leaves that axis alone.
    parent.transform().SetLocalScale({0.f, 1.f, 1.f});
    const glm::vec2 before = coin.AnchoredPosition();
    coin.SetCanvasPosition({10.f, 20.f});
    EXPECT_EQ(coin.AnchoredPosition().x, before.x);
    EXPECT_NEAR(coin.CanvasPosition().y, 20.f, 1e-3f);
}

TEST_F(RectTransformTest, StretchedElementFollowsTheScreenSize) {
    auto& full = uitest::Place(context.CreateObject("Full", &Root()), {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {1, 1}});
    engine::CanvasRegistry::Of(context).SetScreenSize({1920.f, 1080.f});
    // Read after the screen change, so the element, placed beforehand, must follow the canvas's
    // current size and not the one it was created under.
    const glm::vec2 size = canvas->Size();
    ExpectRect(full.CanvasRect(), {{0, 0}, size}, "landscape screen");
    EXPECT_NEAR(size.y, 1920.f, 1e-3f);
}

TEST_F(RectTransformTest, ElementOutsideAnyCanvasHasAnEmptyRoot) {
    // Created without a parent, so there is no canvas above it. Stretching over an empty root
    // leaves a size of zero, and the search for a canvas returns null.
    auto& loose = uitest::Place(context.CreateObject("Loose"), {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {1, 1}});
    EXPECT_EQ(loose.CanvasRect().Size(), glm::vec2(0.f));
    EXPECT_EQ(loose.FindCanvas(), nullptr);
}

}  // namespace
