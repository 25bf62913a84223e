/*
 * Drives kills through the rewards level and checks what the pooled coins do: how many leave, when
 * they land, how far they scatter and which objects are reused. A kill sends coins out at once,
 * but the score moves only with the bus event raised as each coin arrives. A test therefore loads
 * the level, switches the spawner on, kills and then runs frames, in that order. Landing times
 * come from the trace, not from the coins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/data/LoadError.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "game/rewards/UICoin.h"
#include "game/shared/SavedProgress.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace {

class CoinsTest : public testing_support::RewardsFixture {
protected:
    // The level loads with the spawner disabled; a kill before this call brings no coins.
    void Play() { Rewards().SetEnabled(true); }

    // The cast is needed because Pool() is a non-const accessor; the loop itself only reads.
    int CoinsOut() const {
        int out = 0;
        for (const auto& coin : const_cast<CoinsTest*>(this)->Pool().Coins()) out += coin->InPool() ? 0 : 1;
        return out;
    }

    // The kill spot's point on the canvas, as the camera sees it.
    glm::vec2 KillPoint() {
        // Camera and canvas are looked up in the loaded scene, so LoadRewards has to come first.
        const auto& camera = Get<engine::Camera>();
        const glm::vec2 size = Get<engine::Canvas>().Size();
        const glm::vec3 p = camera.WorldToScreenPoint(Spot().Position(), size.x, size.y);
        return {p.x, p.y};
    }
};

TEST_F(CoinsTest, AKillDropsThreeCoinsThatEachAddOneWhenTheyArriveNeverAtTheKill) {
    // Set before loading, because the score takes its starting value from the save: 10 here, then
    // 10 + 3 = 13 at the end.
    SavedProgress::TotalScore(10);
    LoadRewards();
    Play();
    Kill();
    EXPECT_EQ(CoinsOut(), 3);
    EXPECT_EQ(Count("Bus.AddScore"), 0u);
    EXPECT_EQ(Score().CurrentScore(), 10);
    for (const auto& coin : Pool().Coins())
        EXPECT_EQ(coin->GetComponentInChildren<engine::ParticleSystem>()->IsPlaying(), !coin->InPool());
    // Half a second lies inside the 0.3 s pop-up plus 0.5 s wait, so no coin may have landed yet.
    Run(0.5f);
    EXPECT_EQ(Score().CurrentScore(), 10) << "still popping up and waiting";
    Run(1.5f);
    EXPECT_EQ(Count("Bus.AddScore"), 3u) << "one event per coin";
    EXPECT_EQ(Score().CurrentScore(), 13);
    EXPECT_EQ(CoinsOut(), 0);
    for (const auto& coin : Pool().Coins()) EXPECT_FALSE(coin->GetComponentInChildren<engine::ParticleSystem>()->IsPlaying());
    EXPECT_EQ(SavedProgress::TotalScore(), 10) << "coins are not saved as they arrive";
}

// Pop-up 0.3 s, a wait of 0.5 s, then distance / 10000 + 0.2 s of flight.
struct FlightCase {
    const char* name;
    float distance;
};

class CoinFlightTest : public CoinsTest, public testing::WithParamInterface<FlightCase> {};

TEST_P(CoinFlightTest, ArrivesAfterTheDistanceOver10000PlusAFifthOfASecond) {
    LoadRewards();
    Play();
    // The pool flies its coins to the counter, so placing it sideways from the kill point makes
    // the flight exactly as long as the case says.
    Find("ScoreCounter")->GetComponent<engine::RectTransform>()->SetCanvasPosition(KillPoint() + glm::vec2(GetParam().distance, 0.f));
    const double start = context.time().GameTime();
    Kill();
    // Longer than the slowest case, which lands after 1.5 s.
    Run(2.f);
    const auto arrivals = Times("Bus.AddScore");
    ASSERT_EQ(arrivals.size(), 3u);
    // For 1000 pixels this is 0.3 + 0.5 + 0.1 + 0.2 = 1.1 s; at distance 0 the fixed 0.2 s of
    // flight remains.
    const double expected = 0.3 + 0.5 + GetParam().distance / 10000.0 + 0.2;
    // The tolerance of about 0.033 s is well under the 0.1 s between the two nearest cases, so a
    // wrong distance term cannot pass.
    for (double t : arrivals) EXPECT_NEAR(t - start, expected, 2.0 / 60.0);
}

INSTANTIATE_TEST_SUITE_P(Distances, CoinFlightTest,
                         testing::Values(FlightCase{"OnTheCounter", 0.f}, FlightCase{"AThousandPixels", 1000.f},
                                         FlightCase{"FiveThousandPixels", 5000.f}),
                         testing_support::CaseName<FlightCase>);

// Offsets run from -spread to spread + 1 on each axis.
struct SpreadCase {
    const char* name;
    float spread;
};

class CoinSpreadTest : public CoinsTest, public testing::WithParamInterface<SpreadCase> {};

TEST_P(CoinSpreadTest, TheSpreadIsOnePixelWiderOnThePositiveSide) {
    const float s = GetParam().spread;
    LoadRewards(testing_support::CoinPrefab(s));
    Play();
    // Both start far outside the range, so the first offset read replaces them.
    float least = 1e9f, most = -1e9f;
    // Three coins on two axes give 240 offsets over 40 kills, many chances to hit the extra pixel.
    // With a spread of 2 they must lie in -2 to 3, and at least one above 2.
    for (int kill = 0; kill < 40; ++kill) {
        Kill();
        for (const auto& coin : Pool().Coins()) {
            if (coin->InPool()) continue;
            const glm::vec2 o = coin->RandomOffset();
            least = std::min({least, o.x, o.y});
            most = std::max({most, o.x, o.y});
        }
        // Lets the coins land and return, so that the next round reads only the offsets of its own
        // kill.
        Run(2.f);
    }
    EXPECT_GE(least, -s);
    EXPECT_LE(most, s + 1.f);
    EXPECT_GT(most, s) << "the extra pixel is drawn";
}

INSTANTIATE_TEST_SUITE_P(Spreads, CoinSpreadTest,
                         testing::Values(SpreadCase{"None", 0.f}, SpreadCase{"TwoPixels", 2.f}),
                         testing_support::CaseName<SpreadCase>);

TEST_F(CoinsTest, ThePoolGrowsPastFifteenAndKeepsItsCoins) {
    LoadRewards();
    Play();
    ASSERT_EQ(Pool().Coins().size(), 15u);
    std::set<UICoin*> first;
    for (const auto& coin : Pool().Coins()) first.insert(coin.Get());
    // No frame runs between these kills, so no coin comes back: five kills use up the 15 and the
    // sixth has to add three.
    for (int kill = 0; kill < 6; ++kill) Kill();
    EXPECT_EQ(Pool().Coins().size(), 18u) << "three new coins for the sixth kill";
    EXPECT_EQ(CoinsOut(), 18);
    Run(2.f);
    EXPECT_EQ(CoinsOut(), 0);
    EXPECT_EQ(Score().CurrentScore(), 18);
    Kill();
    EXPECT_EQ(Pool().Coins().size(), 18u) << "free coins are reused";
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(first.count(Pool().Coins()[i].Get())) << "the first coins are taken first";
    for (const auto& coin : Pool().Coins()) EXPECT_EQ(coin->transform().Parent(), &Pool().transform());
}

// Curves are written by name; an unknown one is refused at its field.
TEST_F(CoinsTest, ACoinTemplateWithAnUnknownCurveIsRefusedAtItsField) {
    std::string coin = testing_support::CoinPrefab();
    // The 8 is the length of the word with both its quotes. The template must contain it, or
    // replace throws on the failed search.
    coin.replace(coin.find("\"Linear\""), 8, "\"Bouncy\"");
    try {
        LoadRewards(coin);
        FAIL() << "the level loaded";
    } catch (const engine::data::LoadError& e) {
        const std::string message = e.what();
        // Matches the list of curves only up to its second name, so names further on may change
        // without breaking this.
        EXPECT_NE(message.find("_moveEaseType: expected one of Linear, InQuad"), std::string::npos) << message;
        EXPECT_NE(message.find("\"Bouncy\""), std::string::npos) << message;
    }
}

}  // namespace
