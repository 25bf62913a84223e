/*
 * Checks tweens of interface values: anchored position, alpha, fill amount, slider value, text
 * colour and text content. Every component sits on one panel object, and each is a separate tween
 * target, so a kill reaches the tweens of one component and leaves its neighbours running. The
 * tests step frames of 1/60 s and check that values land on their ends, whatever the curve did on
 * the way. The counter test puts colour, scale and text tweens together with completions that lead
 * from one to the next.
 */
#include <gtest/gtest.h>

#include "engine/core/Context.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"

namespace {

using engine::Ease;

constexpr float Dt = 1.f / 60.f;

struct UiTweensTest : ::testing::Test {
    engine::Context context;
    // The object comes from the context and the rect from the object, so the order of these three
    // members matters.
    engine::GameObject& object = context.CreateObject("Panel");
    engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) context.Tick(Dt);
    }
};

TEST_F(UiTweensTest, SlidesOneAxisOfTheAnchoredPosition) {
    struct Case {
        int axis;
        glm::vec2 end;
    };
    // Each end keeps the starting value on the axis that is not tweened: x goes from 25 to -300
    // while y stays at 40, then y goes to 500 while x stays at 25.
    const Case cases[] = {{0, {-300.f, 40.f}}, {1, {25.f, 500.f}}};
    for (const auto& c : cases) {
        // Puts both axes back, since the previous case has left one of them at its end.
        rect.SetAnchoredPosition({25.f, 40.f});
        if (c.axis == 0) engine::TweenAnchoredPositionX(rect, c.end.x, 0.3f, {.ease = Ease::OutBounce});
        else engine::TweenAnchoredPositionY(rect, c.end.y, 0.3f, {.ease = Ease::InBack});
        Run(18);
        EXPECT_EQ(rect.AnchoredPosition(), c.end) << c.axis;
    }
}

TEST_F(UiTweensTest, KillingTheRectStopsASlideWhereItIs) {
    rect.SetAnchoredPosition({0.f, 0.f});
    bool completed = false;
    engine::TweenAnchoredPosition(rect, {100.f, 50.f}, 0.3f, {.ease = Ease::Linear, .onComplete = [&] { completed = true; }});
    // Half of the 18 frames in 0.3 s, which puts the slide at (50, 25) when it is killed.
    Run(9);
    EXPECT_EQ(engine::Tweens::Of(context).Kill(rect), 1);
    Run(30);
    EXPECT_NEAR(rect.AnchoredPosition().x, 50.f, 1e-3f);
    EXPECT_NEAR(rect.AnchoredPosition().y, 25.f, 1e-3f);
    EXPECT_FALSE(completed);
}

TEST_F(UiTweensTest, AZeroLengthSlidePlacesThePanelAtOnce) {
    // No frame is run in this test, so the position has to be written inside the call.
    engine::TweenAnchoredPositionX(rect, -120.f, 0.f);
    EXPECT_EQ(rect.AnchoredPosition().x, -120.f);
    EXPECT_EQ(engine::Tweens::Of(context).ActiveCount(), 0u);
}

TEST_F(UiTweensTest, FadesAndFillsReachTheirEnds) {
    auto& image = object.AddComponent<engine::Image>();
    auto& group = object.AddComponent<engine::CanvasGroup>();
    auto& slider = object.AddComponent<engine::Slider>();
    // Widens the range so that the target of 13 lies within it.
    slider.SetMaxValue(17.f);
    // The start value has to be in place before the tween is made, as an undelayed tween reads it
    // at once. The same goes for the group below.
    image.SetAlpha(0.f);
    engine::TweenAlpha(image, 0.8f, 0.3f, {.ease = Ease::Linear});
    engine::TweenFillAmount(image, 0.25f, 0.3f, {.ease = Ease::Flash});
    group.SetAlpha(0.f);
    engine::TweenAlpha(group, 1.f, 0.5f, {.ease = Ease::Flash});
    engine::TweenValue(slider, 13.f, 0.5f, {.ease = Ease::Flash});
    // The group and slider tweens last 30 frames, so 6 are a fifth. Flash jumps between end and
    // start on its way, and an odd number of fifths finds it at the end.
    Run(6);  // a fifth of the Flash: at its end value
    EXPECT_NEAR(group.Alpha(), 1.f, 1e-3f);
    EXPECT_NEAR(slider.Value(), 13.f, 1e-2f);
    Run(6);  // two fifths: back at the start
    EXPECT_NEAR(group.Alpha(), 0.f, 1e-3f);
    EXPECT_NEAR(slider.Value(), 0.f, 1e-2f);
    // Makes 18 frames, the full 0.3 s of the image's two tweens, while the group and the slider
    // have 12 more to go.
    Run(6);
    EXPECT_NEAR(image.Alpha(), 0.8f, 1e-6f);
    EXPECT_EQ(image.FillAmount(), 0.25f);
    Run(12);
    EXPECT_EQ(group.Alpha(), 1.f);
    EXPECT_EQ(slider.Value(), 13.f);
}

// The number change of a counter: a colour flash, a punch of scale and a
// scrambled change of the digits, started together and each ending on its own.
TEST_F(UiTweensTest, ANumberChangeEndsOnTheNumberWithItsColourAndScaleRestored) {
    auto& text = object.AddComponent<engine::Text>();
    text.SetContent("999");
    const glm::vec4 white(1.f);
    const glm::vec4 yellow(1.f, 1.f, 0.f, 1.f);
    bool flashedBack = false;
    // The flash takes 9 frames to yellow, and its completion starts the 18 frames back to white.
    // The way back is therefore over on frame 27, after the number and the punch have ended on
    // frame 18.
    engine::TweenColor(text, yellow, 0.15f, {.onComplete = [&] {
                           engine::TweenColor(text, white, 0.3f, {.onComplete = [&] { flashedBack = true; }});
                       }});
    // The completion sets the scale to exactly 1, so the exact check below does not depend on how
    // closely the punch returns.
    engine::PunchScale(object.transform(), glm::vec3(0.1f), 0.3f, 10, 1.f,
                       {.onComplete = [&] { object.transform().SetLocalScale(glm::vec3(1.f)); }});
    // The number grows from three digits to four, and the text has all four from early on, with
    // random digits where the new ones are not yet shown.
    engine::TweenText(text, "1000", 0.3f, {.unrevealed = engine::Unrevealed::RandomDigits});
    Run(9);
    EXPECT_EQ(text.Color(), yellow);
    EXPECT_EQ(text.Content().size(), 4u);
    Run(9);
    EXPECT_EQ(text.Content(), "1000");
    EXPECT_EQ(object.transform().LocalScale(), glm::vec3(1.f));
    EXPECT_FALSE(flashedBack);
    Run(18);
    EXPECT_TRUE(flashedBack);
    EXPECT_EQ(text.Color(), white);
}

TEST_F(UiTweensTest, KillingATextStopsItsColourButNotTheSlideOfItsRect) {
    auto& text = object.AddComponent<engine::Text>();
    engine::TweenColor(text, glm::vec4(1.f, 0.f, 0.f, 1.f), 1.f, {.ease = Ease::Linear});
    engine::TweenAnchoredPositionX(rect, 100.f, 1.f);
    Run(30);
    // The text and the rect are on the same object, but the slide belongs to the rect and keeps
    // going. The colour stops after 30 of 60 frames, with green halfway from 1 to 0.
    engine::Tweens::Of(context).Kill(text);
    Run(30);
    EXPECT_NEAR(text.Color().y, 0.5f, 1e-3f);
    EXPECT_EQ(rect.AnchoredPosition().x, 100.f);
}

TEST_F(UiTweensTest, TypesTheWinText) {
    auto& text = object.AddComponent<engine::Text>();
    engine::TweenText(text, "Level <color=#ffcc00>Complete</color>", 1.f, {}, {.ease = Ease::Linear});
    // Half of the second reveals "Level C": six characters with the space, then the first one
    // inside the tag, which is closed at once.
    Run(30);
    EXPECT_EQ(text.Content(), "Level <color=#ffcc00>C</color>");  // 7 of 14
    Run(30);
    EXPECT_EQ(text.Content(), "Level <color=#ffcc00>Complete</color>");
}

}  // namespace
