/*
 * Follows a volley from the tap on the input panel through Shoot, the reload delay and Empty,
 * along with the haptic tick and the rotator that stops and resumes around it. Load subscribes a
 * recorder to both events, StartGame begins play, and the recorder stamps each event with game
 * time, so a pause does not count as waiting. The cases cover speed levels, taps inside the delay,
 * an empty weapon, a pause and a weapon switch in progress.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/services/RecordingHaptics.h"
#include "game/weapon/WeaponSwitcher.h"
#include "tests/game/weapon/WeaponFixture.h"

namespace {

// The handlers read the clock through context, so it must be set before an event arrives.
// Resetting with volleys = {} clears it as well, and Load sets it again.
struct Volleys {
    std::vector<float> shoot;
    std::vector<double> shootAt, emptyAt;
    engine::Context* context = nullptr;
    void OnShoot(float delay) {
        shoot.push_back(delay);
        shootAt.push_back(context->time().GameTime());
    }
    void OnEmpty() { emptyAt.push_back(context->time().GameTime()); }
};

// A weapon switch that a test can hold in progress.
class HeldSwitcher : public WeaponSwitcher {
public:
    void Hold(bool switching) { _switchingWeapon = switching; }
};

class ShooterTest : public testing_support::WeaponFixture {
protected:
    Volleys volleys;

    // extras is JSON placed in front of the weapon's own components, so it must end with a comma
    // when it isn't empty.
    void Load(const std::string& arrow = "DefaultArrow", const std::string& extras = "") {
        LoadWeapon(arrow, extras);
        volleys.context = &context;
        TheShooter().Shoot.Subscribe(&volleys, &Volleys::OnShoot);
        TheShooter().Empty.Subscribe(&volleys, &Volleys::OnEmpty);
    }
    float Yaw() { return Find("Weapon")->transform().LocalEulerAngles().y; }
};

TEST_F(ShooterTest, TheReloadDelayFollowsTheShootingSpeedLevel) {
    struct Case {
        int32_t level;
        float delay;
    };
    // From level 16 on (an edited save or --pref) the delay stays at zero.
    const Case cases[] = {{0, 0.4f},  {1, 0.375f}, {2, 0.35f}, {3, 0.325f},
                          {4, 0.3f},  {16, 0.f},   {17, 0.f},  {INT32_MAX, 0.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        volleys = {};
        SavedProgress::ShootingSpeedLevel(c.level);
        Load();
        EXPECT_EQ(TheShooter().ShootDelay(), 0.4f) << "lowered before the game started";
        StartGame();
        EXPECT_NEAR(TheShooter().ShootDelay(), c.delay, 1e-6f);
        Tap();
        Run(1.f);
        ASSERT_EQ(volleys.shoot.size(), 1u);
        EXPECT_EQ(volleys.shoot[0], TheShooter().ShootDelay());
        ASSERT_EQ(volleys.emptyAt.size(), 1u);
        const double waited = volleys.emptyAt[0] - volleys.shootAt[0];
        // Empty is raised on a frame, so the wait may run up to one frame past the delay but must
        // not fall short of it. The 1e-4 absorbs rounding.
        EXPECT_GE(waited, c.delay - 1e-4);
        EXPECT_LT(waited, c.delay + Dt + 1e-4);
    }
}

TEST_F(ShooterTest, TwoTapsCloserThanTheDelayFireOneVolley) {
    Load();
    StartGame();
    Tap();
    Run(0.2f);
    Tap();
    EXPECT_EQ(volleys.shoot.size(), 1u);
    EXPECT_EQ(services.haptics->Count(engine::HapticImpact::Light), 1u);
    // This reaches 0.45 s after the first tap. Had the second tap restarted the delay, Empty would
    // not come before 0.6 s.
    Run(0.25f);
    EXPECT_EQ(volleys.emptyAt.size(), 1u);
    Tap();
    EXPECT_EQ(volleys.shoot.size(), 2u);
    EXPECT_EQ(services.haptics->Count(engine::HapticImpact::Light), 2u);
    EXPECT_EQ(TraceCount("Haptics.Light"), 2);
    EXPECT_EQ(TraceCount("Shooter.Shoot"), 2);
}

TEST_F(ShooterTest, AVolleyWithNothingLoadedStillShootsAndEmpties) {
    // An empty name makes the start projectile null in the level, so the slots stay bare.
    Load("");
    StartGame();
    ASSERT_TRUE(Spawner().Empty());
    Tap();
    EXPECT_EQ(volleys.shoot.size(), 1u);
    EXPECT_EQ(services.haptics->Count(engine::HapticImpact::Light), 1u);
    Run(0.5f);
    EXPECT_EQ(volleys.emptyAt.size(), 1u);
}

TEST_F(ShooterTest, APausedVolleyEndsOnlyAfterTheGameResumes) {
    Load();
    StartGame();
    Tap();
    Run(0.2f);
    context.time().SetTimeScale(0.f);
    Run(5.f);
    Tap();
    EXPECT_TRUE(volleys.emptyAt.empty());
    EXPECT_EQ(volleys.shoot.size(), 1u);
    context.time().SetTimeScale(1.f);
    // Adds up to 0.35 s of running time, still short of 0.4 s despite the 5 s pause. The next 0.1
    // s passes the end.
    Run(0.15f);
    EXPECT_TRUE(volleys.emptyAt.empty());
    Run(0.1f);
    EXPECT_EQ(volleys.emptyAt.size(), 1u);
}

TEST_F(ShooterTest, TheBallistaTurnsFromTheStartAndStandsStillDuringAVolley) {
    Load();
    Run(2.1f);
    EXPECT_EQ(Yaw(), 0.f) << "turned before the game started";
    // Does by hand what StartGame does, so that the yaw can be read between the wait and the start
    // tap.
    Component<GameStarter>("StartTap").OnPointerDown({});
    context.Tick(0.125f);
    EXPECT_NEAR(Yaw(), 90.f, 1e-3f);  // 720 degrees a second
    Tap();
    const float atTap = Yaw();
    // These two ticks cover 0.25 s of the 0.4 s delay. A rotator that was still turning would have
    // moved by 180 degrees.
    context.Tick(0.125f);
    context.Tick(0.125f);
    EXPECT_EQ(Yaw(), atTap);
    EXPECT_FALSE(TheRotator().Rotating());
    // Reaches 0.55 s after the tap, which leaves about 0.15 s of turning, or some 108 degrees: too
    // little to come round to the same yaw.
    Run(0.3f);
    EXPECT_TRUE(TheRotator().Rotating());
    EXPECT_NE(Yaw(), atTap);
}

TEST_F(ShooterTest, ADisabledRotatorNeverTurnsAgain) {
    Load();
    StartGame();
    Tap();
    // Disabled in mid-volley on purpose, because the end of a volley is what sets the rotator
    // turning again.
    TheRotator().Disable();
    Run(0.5f);
    ASSERT_EQ(volleys.emptyAt.size(), 1u);
    const float still = Yaw();
    Tap();
    Run(1.f);
    EXPECT_EQ(Yaw(), still);
    EXPECT_EQ(volleys.emptyAt.size(), 2u);
}

TEST_F(ShooterTest, TapsDuringAWeaponSwitchAreDropped) {
    // The type has to be registered before Load, as the level's JSON asks for it by name.
    registry.Register<HeldSwitcher>("HeldSwitcher");
    Load("DefaultArrow", R"({"type": "HeldSwitcher"}, )");
    StartGame();
    auto& switcher = Component<HeldSwitcher>("Weapon");
    switcher.Hold(true);
    Tap();
    EXPECT_TRUE(volleys.shoot.empty());
    EXPECT_EQ(services.haptics->Count(engine::HapticImpact::Light), 0u);
    // Letting go must not fire the tap made during the hold: the single volley counted below
    // belongs to the next tap.
    switcher.Hold(false);
    Tap();
    EXPECT_EQ(volleys.shoot.size(), 1u);
}

}  // namespace
