#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/shared/SavedProgress.h"
#include "tests/game/weapon/BuffFixture.h"

namespace {

class VisionControllerTest : public testing_support::BuffFixture {
protected:
    void Load() {
        LoadLevel();
        StartGame();
    }
    // Which cones are switched on: "main", "main+double", "+double" or "".
    // The flag itself, since the double body's cone also goes out of sight
    // with its body.
    std::string Drawn() {
        return std::string(Cone("Main").DrawMesh() ? "main" : "") + (Cone("Double").DrawMesh() ? "+double" : "");
    }
};

TEST_F(VisionControllerTest, TheAngleFollowsTheSavedArrowCount) {
    struct Case {
        int32_t arrows;
        float angle;
    };
    const Case cases[] = {{1, 4}, {2, 8}, {3, 16}, {4, 20}, {5, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrows);
        SavedProgress::ArrowsAmount(c.arrows);
        LoadLevel();
        EXPECT_EQ(Vision().CurrentRange(), c.angle);
        EXPECT_EQ(Cone("Main").Angle(), c.angle);
        EXPECT_EQ(Cone("Double").Angle(), c.angle);
    }
}

// An edited save may hold any number; the cone reads it as the nearest
// amount, as the arrow slots and the shop do, so it is as wide as the
// volley it aims, from the first load and after a purchase alike.
TEST_F(VisionControllerTest, AnArrowCountOutsideOneToFiveReadsAsTheNearest) {
    struct Case {
        int32_t saved;
        float angle;
        size_t arrows;
    };
    const Case cases[] = {{0, 4, 1}, {-1, 4, 1}, {INT32_MIN, 4, 1}, {6, 24, 5}, {INT32_MAX, 24, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        SavedProgress::ArrowsAmount(c.saved);
        LoadLevel();
        EXPECT_EQ(Vision().CurrentRange(), c.angle) << "at the load";
        EXPECT_EQ(Cone("Main").Angle(), c.angle);
        EXPECT_EQ(Cone("Double").Angle(), c.angle);
        EXPECT_EQ(LoadedKinds("SingleBody").size(), c.arrows) << "the volley the cone aims";
        SavedProgress::ArrowsAmount(3);
        Vision().ChangeCurrentRange();
        SavedProgress::ArrowsAmount(c.saved);
        Vision().ChangeCurrentRange();
        EXPECT_EQ(Vision().CurrentRange(), c.angle) << "after a change";
        EXPECT_EQ(SavedProgress::ArrowsAmount(), c.saved) << "the save is left alone";
    }
}

TEST_F(VisionControllerTest, TheMainConeShowsFromTheStartAndHidesDuringEachReload) {
    LoadLevel();
    Run(2.1f);
    EXPECT_EQ(Drawn(), "") << "drawn before the first tap";
    Component<GameStarter>("StartTap").OnPointerDown({});
    EXPECT_EQ(Drawn(), "main");
    for (int volley = 0; volley < 2; ++volley) {
        Tap();
        EXPECT_EQ(Drawn(), "");
        Run(0.35f);
        EXPECT_EQ(Drawn(), "");
        Run(0.1f);
        EXPECT_EQ(Drawn(), "main");
    }
}

TEST_F(VisionControllerTest, TheSecondConeFollowsTheDoubleBallista) {
    Load();
    PickDoubleWeapon();
    EXPECT_EQ(Drawn(), "main+double");
    Tap();
    EXPECT_EQ(Drawn(), "");
    Run(0.5f);
    EXPECT_EQ(Drawn(), "main+double");
    EXPECT_TRUE(Cone("Double").Drawn());
    Run(4.6f);
    ASSERT_FALSE(TheSwitcher().DoubleBalistaIsActive());
    EXPECT_EQ(Drawn(), "main");
    // A reload that ends after the switch back shows the main cone only.
    PickDoubleWeapon();
    Run(4.8f);
    Tap();
    Run(0.3f);
    ASSERT_FALSE(TheSwitcher().DoubleBalistaIsActive());
    EXPECT_EQ(Drawn(), "");
    Run(0.2f);
    EXPECT_EQ(Drawn(), "main");
}

// A death during a reload must not bring a cone back over the fallen ballista.
TEST_F(VisionControllerTest, DeathHidesBothConesForGood) {
    struct Case {
        const char* name;
        bool doubleWeapon;
        bool reloading;
    };
    const Case cases[] = {{"ready", false, false}, {"reloading", false, true}, {"reloading on the double", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        if (c.doubleWeapon) PickDoubleWeapon();
        if (c.reloading) Tap();
        Run(0.2f);
        Die();
        EXPECT_EQ(Drawn(), "");
        Run(1.f);
        EXPECT_EQ(Drawn(), "");
    }
}

}  // namespace
