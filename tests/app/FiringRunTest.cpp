#include <gtest/gtest.h>

#include <vector>

#include "tests/support/RunVolley.h"

namespace {

using testing_support::VolleyRun;

// Taps on the input panel of the first level: each accepted tap fires a
// volley with the 0.4 s reload of a fresh save and a light haptic; taps
// before the reload is over are dropped.
TEST(FiringRun, AcceptedTapsShootAndEmptyAfterTheDelayAndTapsBetweenAreDropped) {
    VolleyRun run("firing");
    run.Script(
        "2.5 tap @StartTap\n"
        "3.0 tap @InputPanel\n"
        "3.1 tap @InputPanel\n"
        "3.3 tap @InputPanel\n"
        "3.45 tap @InputPanel\n"
        "3.6 tap @InputPanel\n"
        "4.2 tap @InputPanel\n"
        "5.0 quit\n");
    run.Run("");
    ASSERT_EQ(run.exitCode, 0) << run.Errors();

    const auto presses = run.Events("UIInputPanel.PointerDown");
    ASSERT_EQ(presses.size(), 6u) << "every tap reaches the panel named InputPanel";
    for (const auto& p : presses) EXPECT_EQ(p["obj"], "InputPanel");

    const auto shots = run.Events("Shooter.Shoot");
    const auto empties = run.Events("Shooter.Empty");
    const auto haptics = run.Events("Haptics.Light");
    const std::vector<double> accepted = {3.0, 3.45, 4.2};
    ASSERT_EQ(shots.size(), accepted.size());
    ASSERT_EQ(empties.size(), accepted.size());
    ASSERT_EQ(haptics.size(), accepted.size());
    for (size_t i = 0; i < accepted.size(); ++i) {
        SCOPED_TRACE(i);
        const double t = shots[i]["t"].get<double>();
        EXPECT_NEAR(shots[i]["rt"].get<double>(), accepted[i], 1.0 / 60 + 1e-3);
        ASSERT_EQ(shots[i]["args"].size(), 1u);
        EXPECT_EQ(shots[i]["args"][0].get<float>(), 0.4f);
        EXPECT_EQ(haptics[i]["f"], shots[i]["f"]) << "the haptic plays inside the accepted tap";
        const double wait = empties[i]["t"].get<double>() - t;
        EXPECT_GE(wait, 0.4 - 1e-3);
        EXPECT_LT(wait, 0.4 + 1.0 / 60 + 1e-3);
    }
    // A dropped tap leaves no trace but its press.
    for (const auto& p : presses) {
        const double rt = p["rt"].get<double>();
        const bool isAccepted = std::abs(rt - 3.0) < 0.02 || std::abs(rt - 3.45) < 0.02 || std::abs(rt - 4.2) < 0.02;
        int sameFrame = 0;
        for (const auto& s : shots) sameFrame += s["f"] == p["f"] ? 1 : 0;
        EXPECT_EQ(sameFrame, isAccepted ? 1 : 0) << "tap at " << rt;
    }
}

}  // namespace
