/*
 * Tests how a slider keeps its value inside its range and how it passes that value on to the
 * anchors of its fill and handle rectangles. A test makes a slider on the fixture's canvas, sets
 * its range, then writes a value and reads back the value, its fraction of the range or the
 * anchors. The value is settled again whenever the range changes, so the order of the setter calls
 * is part of what is tested.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::SliderDirection;

class SliderTest : public uitest::UiFixture {
protected:
    engine::Slider& MakeSlider() { return Element("Bar", uitest::Box({0, 0}, {400, 40})).AddComponent<engine::Slider>(); }
};

TEST_F(SliderTest, ValueIsKeptInRangeAndWholeWhenAsked) {
    struct Case {
        float min;
        float max;
        bool whole;
        float set;
        float expected;
    };
    // NaN fails every ordered comparison, so a plain clamp would let it through; the table expects
    // the lower end instead. In the row 0.5..2.5 the value 2.5 would round up to 3, past the end,
    // so 2 is expected.
    const Case cases[] = {
        {0, 17, false, 5.5f, 5.5f},
        {0, 17, false, 20.f, 17.f},
        {0, 17, false, -3.f, 0.f},
        {0, 17, true, 5.5f, 6.f},
        {0, 17, true, 5.4f, 5.f},
        {0, 17, false, std::nanf(""), 0.f},
        {10, 0, false, 12.f, 10.f},          // ends given the wrong way round
        {0.5f, 2.5f, true, 2.5f, 2.f},       // the nearest whole number inside the range
        {0.2f, 0.8f, true, 0.6f, 0.6f},      // no whole number inside: the clamped value stands
    };
    for (const Case& c : cases) {
        auto& slider = MakeSlider();
        // Both ends go in before the value, because a value set earlier would be clamped against a
        // range that is still changing.
        slider.SetMaxValue(c.max);
        slider.SetMinValue(c.min);
        slider.SetWholeNumbers(c.whole);
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.Value(), c.expected) << c.min << ".." << c.max << " whole " << c.whole << " set " << c.set;
    }
}

TEST_F(SliderTest, ChangingTheRangeBringsTheValueBackIntoIt) {
    auto& slider = MakeSlider();
    slider.SetMaxValue(17.f);
    slider.SetValue(13.f);
    slider.SetMaxValue(10.f);
    EXPECT_EQ(slider.Value(), 10.f);
    slider.SetMinValue(12.f);  // range 10..12 given the wrong way round
    EXPECT_EQ(slider.Value(), 10.f);
    // The range is now 12..20 and the value rises from 10 to its lower end. A slider that
    // remembered the 13 asked for earlier would show 13 here.
    slider.SetMaxValue(20.f);
    EXPECT_EQ(slider.Value(), 12.f);
}

TEST_F(SliderTest, NormalizedValueIsTheFractionOfTheRange) {
    auto& slider = MakeSlider();
    slider.SetMaxValue(17.f);
    slider.SetValue(5.f);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 5.f / 17.f);
    // Both ends are now 0, so dividing by the length of the range would give 0/0; the fraction has
    // to be a plain 0.
    slider.SetMaxValue(0.f);
    EXPECT_EQ(slider.NormalizedValue(), 0.f);  // an empty range
}

TEST_F(SliderTest, FillAndHandleFollowTheValueAlongTheDirection) {
    struct Case {
        SliderDirection direction;
        glm::vec2 fillMin;
        glm::vec2 fillMax;
        glm::vec2 handle;
    };
    // The value 2 in a range of 8 is a fraction of 0.25. The reversed directions measure from the
    // far end, so their edge is at 1 - 0.25 = 0.75. These numbers are exact in binary, which lets
    // the checks compare with EXPECT_EQ.
    const Case cases[] = {
        {SliderDirection::LeftToRight, {0.f, 0.f}, {.25f, 1.f}, {.25f, .5f}},
        {SliderDirection::RightToLeft, {.75f, 0.f}, {1.f, 1.f}, {.75f, .5f}},
        {SliderDirection::BottomToTop, {0.f, 0.f}, {1.f, .25f}, {.5f, .25f}},
        {SliderDirection::TopToBottom, {0.f, .75f}, {1.f, 1.f}, {.5f, .75f}},
    };
    for (const Case& c : cases) {
        auto& slider = MakeSlider();
        // The fill starts stretched over the whole slider and the handle at its centre. Neither
        // matches a row of the table, so a slider that left the anchors alone would fail.
        auto& fill = uitest::Place(context.CreateObject("Fill", &slider.transform()), {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {1, 1}});
        auto& handle = uitest::Place(context.CreateObject("Handle", &slider.transform()), {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {20, 20}, {1, 1}});
        slider.SetDirection(c.direction);
        slider.SetFillRect(&fill);
        slider.SetHandleRect(&handle);
        slider.SetMaxValue(8.f);
        slider.SetValue(2.f);
        EXPECT_EQ(fill.AnchorMin(), c.fillMin) << static_cast<int>(c.direction);
        EXPECT_EQ(fill.AnchorMax(), c.fillMax) << static_cast<int>(c.direction);
        EXPECT_EQ(handle.AnchorMin(), c.handle) << static_cast<int>(c.direction);
        EXPECT_EQ(handle.AnchorMax(), c.handle) << static_cast<int>(c.direction);
    }
}

TEST_F(SliderTest, FillRectangleDestroyedLeavesTheSliderWorking) {
    auto& slider = MakeSlider();
    auto& fill = uitest::Place(context.CreateObject("Fill", &slider.transform()), {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {1, 1}});
    slider.SetFillRect(&fill);
    context.Destroy(fill.gameObject());
    // Destruction is carried out at the end of the frame, so the tick is needed before the
    // slider's reference reads as empty.
    context.Tick(0.f);
    EXPECT_FALSE(slider.FillRect());
    slider.SetValue(0.5f);
    EXPECT_EQ(slider.Value(), 0.5f);
}

}  // namespace
