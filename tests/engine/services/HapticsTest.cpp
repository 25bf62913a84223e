/*
 * Exercises the recording haptics service from two sides: the list and per-strength counts it
 * keeps of impacts played, and the line each impact writes to the open trace of a live context.
 * The first test makes no context of its own, so recording must not depend on one.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Context.h"
#include "engine/services/RecordingHaptics.h"
#include "tests/engine/services/TempDirectory.h"

namespace {

using engine::HapticImpact;

TEST(HapticsTest, ImpactsAreCountedByStrengthInOrder) {
    engine::RecordingHaptics haptics;
    haptics.Light();
    haptics.Heavy();
    haptics.Light();
    // The general call must land in the same record as the shorthands, after them.
    haptics.Impact(HapticImpact::Medium);
    EXPECT_EQ(haptics.Count(HapticImpact::Light), 2);
    EXPECT_EQ(haptics.Count(HapticImpact::Medium), 1);
    EXPECT_EQ(haptics.Count(HapticImpact::Heavy), 1);
    EXPECT_EQ(haptics.Played(), (std::vector<HapticImpact>{HapticImpact::Light, HapticImpact::Heavy,
                                                           HapticImpact::Light, HapticImpact::Medium}));
}

TEST(HapticsTest, EveryImpactIsTracedByName) {
    engine::Context context;
    std::ostringstream trace;
    context.trace().Open(trace);
    engine::RecordingHaptics haptics;
    engine::Haptics& service = haptics;
    service.Light();
    service.Medium();
    service.Heavy();

    const auto lines = services_test::Lines(trace.str());
    // Stops here on a wrong count, because the loop below indexes three lines.
    ASSERT_EQ(lines.size(), 3u);
    const char* expected[] = {"Haptics.Light", "Haptics.Medium", "Haptics.Heavy"};
    for (size_t i = 0; i < 3; ++i) {
        const auto line = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(line["ev"], expected[i]);
        EXPECT_EQ(line["obj"], nullptr);
        EXPECT_EQ(line["args"], nlohmann::json::array());
    }
}

}  // namespace
