/*
 * Taps a button on a canvas and checks the haptic tick and the shrink and return of its scale,
 * with the recorded haptics and the transform as witnesses.
 */
#include <gtest/gtest.h>

#include "game/ui/UIButtonImpact.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

const char* ButtonLevel = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Buy", "components": [{"type": "RectTransform", "sizeDelta": [300, 200]}, {"type": "Image"}, {"type": "Button"},
                                   {"type": "UIButtonImpact"}]}]}
]})";

class ButtonImpactTest : public testing_support::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        LoadScene(ButtonLevel);
    }
    void Click() {
        // The middle of a 1080 x 1920 canvas, where the button lies. The tap is only queued and
        // takes effect in the tick that follows.
        engine::EventSystem::Of(context).QueueTap({540.f, 960.f});
        context.Tick(Dt);
    }
    float Scale() { return Find("Buy")->transform().LocalScale().x; }
};

TEST_F(ButtonImpactTest, AClickGivesOneLightTickAndTheButtonIsBackAtScaleOne03SecondsLater) {
    Click();
    EXPECT_EQ(services.haptics->Count(engine::HapticImpact::Light), 1u);
    EXPECT_EQ(services.haptics->Played().size(), 1u);
    Run(0.1f);
    EXPECT_FLOAT_EQ(Scale(), 0.85f) << "shrunk after 0.1 s";
    Run(0.1f);
    EXPECT_GT(Scale(), 0.85f);
    Run(0.1f);
    // Compared exactly, so the animation has to end on 1 itself and leave no rounding remainder.
    EXPECT_EQ(Scale(), 1.f);
    EXPECT_EQ(Find("Buy")->transform().LocalScale(), glm::vec3(1.f));
}

TEST_F(ButtonImpactTest, ADisabledImpactLeavesTheClickAlone) {
    Find("Buy")->GetComponent<UIButtonImpact>()->SetEnabled(false);
    Click();
    // An enabled impact would stand at 0.85 at this moment.
    Run(0.1f);
    EXPECT_TRUE(services.haptics->Played().empty());
    EXPECT_EQ(Scale(), 1.f);
}

}  // namespace
