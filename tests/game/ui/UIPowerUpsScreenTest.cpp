/*
 * Runs the power-up choice screen through its initialize, show and hide cycle, and checks where
 * the two cards stand and when a tap on them counts. Time is advanced by hand, so each check falls
 * at a known moment of an animation. Taps go through the event system to test what a finger can
 * reach, while direct Select calls test the cards' own rules. The parameterized tests repeat the
 * hidden state on several screen shapes, where the canvas may differ in size from the screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/powerups/PowerUpsFixture.h"

namespace {

// Loads two kinds of power-up for the two cards. Tests do not rely on which kind lands on which
// card.
class UIPowerUpsScreenTest : public testing_support::PowerUpsFixture {
protected:
    void SetUp() override {
        PowerUpsFixture::SetUp();
        LoadPowerUps({"Heal", "IceArrows"});
    }
    engine::RectTransform& Rect(const char* name) { return *Find(name)->GetComponent<engine::RectTransform>(); }
    float Scale(const char* name) { return Find(name)->transform().LocalScale().x; }
    bool Interactable(const char* name) { return Find(name)->GetComponent<engine::Button>()->Interactable(); }
    // A finger on the part of the left card that is on screen.
    bool TapLeftCard() {
        // The x is held to the screen's left edge while the card is partly out. At rest the card's
        // edge is at 270 - 200 = 70, so the tap lands at 80; with the card wholly out it lands at
        // 10 and misses. Events from before the tap are dropped first, so only this tap can make
        // the result true.
        const engine::Rect r = Rect("PowerUpCardLeft").CanvasRect();
        engine::EventSystem::Of(context).QueueTap({std::max(r.min.x, 0.f) + 10.f, 960.f});
        Events();
        context.Tick(Dt);
        for (const auto& e : Events())
            if (e == "Bus.PowerUpSelected") return true;
        return false;
    }
};

TEST_F(UIPowerUpsScreenTest, InitializeHidesTheScreenWithinTheHideWhateverTheDesignerLeft) {
    Find("Background")->transform().SetLocalScale(glm::vec3(3.f));
    Screen().Initialize();
    EXPECT_EQ(Scale("Header"), 0.f) << "the header goes at once";
    // One width out would leave 70 pixels of each card on this layout's
    // screen: they go as far as their edges need, and a pixel more.
    EXPECT_EQ(Rect("PowerUpCardLeft").AnchoredPosition().x, 270.f - 471.f) << "wholly left of the screen";
    EXPECT_EQ(Rect("PowerUpCardRight").AnchoredPosition().x, 810.f + 471.f) << "wholly right of the screen";
    EXPECT_EQ(Rect("PowerUpCardLeft").AnchoredPosition().y, 0.f);
    Run(0.3f + Dt);
    EXPECT_EQ(Scale("Background"), 0.f);
    EXPECT_FALSE(Interactable("PowerUpCardLeft"));
    EXPECT_FALSE(Interactable("PowerUpCardRight"));
}

TEST_F(UIPowerUpsScreenTest, CardsAreTappableOnlyOnceTheBackdropHasGrown) {
    Screen().Initialize();
    Run(0.5f);
    EXPECT_FLOAT_EQ(Screen().ShowDuration(), 0.55f);
    Screen().Show();
    const glm::vec2 size = Get<engine::Canvas>().Size();
    // The canvas size is passed as the screen size, so the projected point comes out in canvas
    // units and can be compared with the backdrop's position.
    const glm::vec3 chest = Get<engine::Camera>().WorldToScreenPoint({2.f, 0.05f, 3.f}, size.x, size.y);
    EXPECT_EQ(Rect("Background").CanvasPosition(), glm::vec2(chest.x, chest.y)) << "the backdrop grows out of the chest";
    ASSERT_NE(Card("PowerUpCardLeft").CurrentPowerUp(), nullptr) << "the offer is made first";
    Run(0.3f);
    EXPECT_FALSE(TapLeftCard()) << "the backdrop is still growing";
    Run(0.1f);
    EXPECT_EQ(Scale("Background"), 10.f);
    EXPECT_EQ(Scale("Header"), 1.f);
    EXPECT_TRUE(Interactable("PowerUpCardLeft"));
    EXPECT_TRUE(Interactable("PowerUpCardRight"));
    Run(0.15f);
    EXPECT_EQ(Rect("PowerUpCardLeft").AnchoredPosition().x, 270.f);
    EXPECT_EQ(Rect("PowerUpCardRight").AnchoredPosition().x, 810.f);
    EXPECT_TRUE(TapLeftCard());
}

TEST_F(UIPowerUpsScreenTest, ACardStaysTappableUntilTheCardsHaveLeft) {
    struct Case {
        float afterHide;
        // The slide out ends at 0.3 seconds, so the cases fall on both sides of it.
        bool reaches;
    } cases[] = {{0.1f, true}, {0.25f, true}, {0.35f, false}};
    Screen().Initialize();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.afterHide);
        Run(0.5f);
        Screen().Show();
        Run(0.6f);
        Screen().Hide();
        EXPECT_EQ(Scale("Header"), 0.f);
        // The tap spends one frame itself, so a frame is taken off here to have it dispatched at
        // afterHide exactly.
        Run(c.afterHide - Dt);
        EXPECT_EQ(TapLeftCard(), c.reaches);
        Run(0.5f);
        EXPECT_EQ(Rect("PowerUpCardLeft").AnchoredPosition().x, -201.f);
        EXPECT_EQ(Scale("Background"), 0.f);
    }
}

// The cards stay live while they slide out; once one is picked, a fast
// second tap on either card grants nothing until the cards are shown again.
TEST_F(UIPowerUpsScreenTest, OnePickPerShowing) {
    Screen().Initialize();
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        Run(0.5f);
        Screen().Show();
        Run(0.6f);
        ASSERT_TRUE(TapLeftCard());
        Screen().Hide();
        Run(0.1f);
        ASSERT_TRUE(Interactable("PowerUpCardLeft")) << "the cards are still sliding out";
        EXPECT_FALSE(TapLeftCard());
        // Calls the other card directly, past its button and the raycast, so the refusal has to
        // come from the choice itself. The failed tap has already emptied the event list.
        Card("PowerUpCardRight").Select();
        EXPECT_TRUE(Events().empty()) << "neither the kind's event nor PowerUpSelected";
    }
}

// A level decided while the cards are on show withdraws them: a pick closes
// the choice without the kind's event; the next offer grants again.
TEST_F(UIPowerUpsScreenTest, AWithdrawnOfferClosesTheChoiceAndGrantsNothingUntilTheNextOffer) {
    Screen().Initialize();
    Run(0.5f);
    // The order matters: the second pass shows that a new Show lifts the withdrawal made in the
    // first.
    for (const bool withdrawn : {true, false}) {
        SCOPED_TRACE(withdrawn ? "withdrawn" : "the next offer");
        Screen().Show();
        Run(0.6f);
        if (withdrawn) Screen().WithdrawPowerUps();
        Events();
        Card("PowerUpCardLeft").Select();
        const auto events = Events();
        EXPECT_EQ(std::count(events.begin(), events.end(), "Bus.PowerUpSelected"), 1);
        // Either loaded kind may be on the left card, so both kinds' events are counted.
        const bool granted = std::count(events.begin(), events.end(), "Bus.Heal") +
                                 std::count(events.begin(), events.end(), "Bus.IceArrows") > 0;
        EXPECT_EQ(granted, !withdrawn);
        Screen().Hide();
        Run(0.5f);
    }
}

// Screen shapes, in pixels, against the 1080 x 1920 layout.
struct ShapeCase {
    const char* name;
    glm::vec2 screen;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShapeCase. Failures then print the shape's name rather than raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

const ShapeCase Shapes[] = {
    {"Phone9by16", {1080.f, 1920.f}},
    {"Phone20by9", {1080.f, 2400.f}},
    {"Tablet3by4", {1536.f, 2048.f}},
    {"Landscape16by9", {1920.f, 1080.f}},
};

// The parameter comes in through WithParamInterface because the base fixture already is a test
// class; TestWithParam would bring in a second one.
class HiddenCardsTest : public UIPowerUpsScreenTest, public ::testing::WithParamInterface<ShapeCase> {
protected:
    void SetScreen(glm::vec2 size) { engine::CanvasRegistry::Of(context).SetScreenSize(size); }
    // Neither hidden card shows on the canvas, nor catches a tap at either
    // side edge of the screen.
    void ExpectCardsOffScreen(glm::vec2 screen) {
        const glm::vec2 canvas = Get<engine::Canvas>().Size();
        for (const char* card : {"PowerUpCardLeft", "PowerUpCardRight"}) {
            SCOPED_TRACE(card);
            const engine::Rect r = Rect(card).CanvasRect();
            // Measured in canvas units, while the taps below are in screen pixels. A card that
            // just touches the edge counts as out.
            EXPECT_TRUE(r.max.x <= 0.f || r.min.x >= canvas.x) << r.min.x << " to " << r.max.x << " on " << canvas.x;
        }
        for (const float x : {2.f, screen.x - 2.f}) {
            // Any hit fails, not only one on a card, so the backdrop must have shrunk away by the
            // time this is called.
            const auto hit = engine::EventSystem::Of(context).Raycast({x, screen.y / 2.f});
            EXPECT_FALSE(hit) << "a tap at x = " << x << " hits " << hit.object->Name();
        }
    }
};

TEST_P(HiddenCardsTest, HiddenCardsAreWhollyOffScreen) {
    SetScreen(GetParam().screen);
    Screen().Initialize();
    Run(0.3f + Dt);
    ExpectCardsOffScreen(GetParam().screen);
    Screen().Show();
    Run(0.6f);
    EXPECT_EQ(Rect("PowerUpCardLeft").AnchoredPosition().x, 270.f) << "the cards come to their laid-out places";
    EXPECT_EQ(Rect("PowerUpCardRight").AnchoredPosition().x, 810.f);
    Screen().Hide();
    Run(0.3f + Dt);
    ExpectCardsOffScreen(GetParam().screen);
}

// The screen changes shape after the layout (a window resized, a phone
// turned), while the cards are hidden and while they slide out.
TEST_P(HiddenCardsTest, HiddenCardsFollowAScreenThatChangesShape) {
    Screen().Initialize();
    Run(0.5f);
    SetScreen(GetParam().screen);
    Run(Dt);
    ExpectCardsOffScreen(GetParam().screen);
    // Back to the layout's own shape, so the second half changes shape in mid-slide and not before
    // it.
    SetScreen({1080.f, 1920.f});
    Screen().Show();
    Run(0.6f);
    Screen().Hide();
    Run(0.1f);
    // 0.1 of the 0.3 seconds has passed. The cards must still end wholly outside the new width,
    // though their slide began for the old one.
    SetScreen(GetParam().screen);
    Run(0.2f + Dt);
    ExpectCardsOffScreen(GetParam().screen);
}

INSTANTIATE_TEST_SUITE_P(Shapes, HiddenCardsTest, ::testing::ValuesIn(Shapes), testing_support::CaseName<ShapeCase>);

}  // namespace
