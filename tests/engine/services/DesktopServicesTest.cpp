/*
 * Plays a level in two separate contexts that share a save directory, then opens a third to see
 * what was left behind. Preferences and analytics pass from run to run through files, while
 * haptics are counted in memory for one context.
 */
#include "engine/services/DesktopServices.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Context.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/RecordingHaptics.h"
#include "tests/engine/services/TempDirectory.h"

namespace {

using services_test::TempDirectory;

// How the game reaches its services: through the current context only.
void PlayLevelAsTheGameWould() {
    engine::Services& services = engine::Context::Current().services();
    auto& prefs = services.Get<engine::PreferenceStore>();
    services.Get<engine::Analytics>().LevelStarted("Level_" + std::to_string(prefs.GetInt("Level", 1)));
    services.Get<engine::Haptics>().Heavy();
    prefs.SetInt("Level", prefs.GetInt("Level", 1) + 1);
}

TEST(DesktopServicesTest, TwoRunsOnOneSaveDirectoryShareProgress) {
    TempDirectory root;
    // Neither folder exists yet, so providing the services has to create both.
    const auto saveDir = root.path() / "nested" / "save";
    std::ostringstream errors;
    for (int run = 0; run < 2; ++run) {
        // Destroyed at the end of each pass, so the next run can learn the level only from disk.
        engine::Context context;
        engine::ProvideDesktopServices(context.services(), saveDir, errors);
        PlayLevelAsTheGameWould();
        auto* haptics = dynamic_cast<engine::RecordingHaptics*>(context.services().Find<engine::Haptics>());
        ASSERT_NE(haptics, nullptr);
        EXPECT_EQ(haptics->Count(engine::HapticImpact::Heavy), 1);
    }
    engine::Context context;
    engine::ProvideDesktopServices(context.services(), saveDir, errors);
    // Starting from 1, the runs store 2 and then 3; a 2 here would mean the second run missed the
    // first one's save.
    EXPECT_EQ(context.services().Get<engine::PreferenceStore>().GetInt("Level", 1), 3);
    const auto lines = services_test::Lines(services_test::ReadText(saveDir / "analytics.jsonl"));
    EXPECT_EQ(lines, (std::vector<std::string>{R"({"event":"level_started","label":"Level_1"})",
                                               R"({"event":"level_started","label":"Level_2"})"}));
    EXPECT_EQ(errors.str(), "");
}

}  // namespace
