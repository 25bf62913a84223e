/*
 * Checks how an image limits its fill amount, how the fill method and origin cut a rectangle, and
 * what the canvas hands to the renderer. The cut is tested directly on a given rectangle, while
 * the last test goes through the draw items.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::FillMethod;
using engine::FillOrigin;
using engine::Rect;

class ImageTest : public uitest::UiFixture {};

TEST_F(ImageTest, FillAmountIsKeptWithinZeroAndOne) {
    auto& image = ImageBox("Bar", uitest::Box({0, 0}, {100, 10}));
    // NaN is listed because it passes through clamps built on comparisons; it must count as empty,
    // that is 0.
    const std::pair<float, float> cases[] = {{0.35f, 0.35f}, {-1.f, 0.f}, {2.f, 1.f}, {std::nanf(""), 0.f}};
    for (const auto& [in, out] : cases) {
        image.SetFillAmount(in);
        EXPECT_EQ(image.FillAmount(), out) << in;
    }
}

TEST_F(ImageTest, LinearFillsCutTheRectangleFromTheirOrigin) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        Rect expected;
    };
    const Rect full{{100, 200}, {300, 300}};
    // A quarter of the 200 by 100 rectangle is 50 across or 25 up. Start keeps the lower end, as
    // in 100 to 150, and End keeps the upper, as in 250 to 300. None and Radial360 return the
    // rectangle uncut.
    const Case cases[] = {
        {FillMethod::None, FillOrigin::Start, full},
        {FillMethod::Radial360, FillOrigin::Start, full},
        {FillMethod::Horizontal, FillOrigin::Start, {{100, 200}, {150, 300}}},
        {FillMethod::Horizontal, FillOrigin::End, {{250, 200}, {300, 300}}},
        {FillMethod::Vertical, FillOrigin::Start, {{100, 200}, {300, 225}}},
        {FillMethod::Vertical, FillOrigin::End, {{100, 275}, {300, 300}}},
    };
    // The image's own box does not matter here, since FilledRect works on the rectangle passed to
    // it.
    auto& image = ImageBox("Bar", uitest::Box({0, 0}, {100, 10}));
    image.SetFillAmount(0.25f);
    for (const Case& c : cases) {
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        EXPECT_EQ(image.FilledRect(full), c.expected) << static_cast<int>(c.method) << "/" << static_cast<int>(c.origin);
    }
}

TEST_F(ImageTest, DrawItemPointsTheRendererAtTheImageAndItsRectangle) {
    auto& image = ImageBox("Marker", uitest::Box({10, 10}, {64, 64}));
    image.SetSprite("level_marker_lit");
    image.SetFillMethod(FillMethod::Radial360);
    image.SetFillAmount(0.5f);
    const auto items = canvas->DrawItems();
    ASSERT_EQ(items.size(), 1u);
    // The renderer reads sprite and fill from the graphic the item points at.
    EXPECT_EQ(items[0].graphic.Get(), &image);
    // The full box, 10 + 64 = 74 on both axes, although the image is half filled.
    EXPECT_EQ(items[0].rect, (Rect{{10, 10}, {74, 74}}));
}

}  // namespace
