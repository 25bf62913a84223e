/*
 * Checks the stored progress through static calls that read when given no argument and write when
 * given one. They take no context, so each test first sets up its own context with a preference
 * store for them to reach. The last test uses real files in a folder of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/services/FilePreferenceStore.h"
#include "game/shared/SavedProgress.h"
#include "tests/game/support/GameServices.h"

namespace {

TEST(SavedProgress, FreshInstallDefaults) {
    engine::Context context;
    testing_support::GameServices services(context);
    EXPECT_EQ(SavedProgress::LevelForPlayer(), 1);
    EXPECT_EQ(SavedProgress::HealthLevel(), 0);
    EXPECT_EQ(SavedProgress::ArrowsAmount(), 1);
    EXPECT_EQ(SavedProgress::ShootingSpeedLevel(), 0);
    EXPECT_EQ(SavedProgress::TotalScore(), 0);
}

TEST(SavedProgress, EachValueLivesUnderItsOwnKey) {
    engine::Context context;
    testing_support::GameServices services(context);
    SavedProgress::LevelForPlayer(4);
    SavedProgress::HealthLevel(2);
    SavedProgress::ArrowsAmount(3);
    SavedProgress::ShootingSpeedLevel(1);
    SavedProgress::TotalScore(250);
    // Compares the whole map, so a stray extra key fails as well as a wrong value.
    EXPECT_EQ(services.prefs->Values(), (std::map<std::string, int32_t>{{"Level_For_Player", 4},
                                                                        {"HealthLevel", 2},
                                                                        {"ArrowsAmout", 3},
                                                                        {"ShootingSpeedLevel", 1},
                                                                        {"Score", 250}}));
}

TEST(SavedProgress, ArrowsAreFoundOnlyUnderTheirHistoricKey) {
    engine::Context context;
    testing_support::GameServices services(context);
    // The 5 must not be seen: the read still gives the default 1. Changing the key in the game
    // would make amounts already saved read as 1 too.
    services.prefs->SetInt("ArrowsAmount", 5);
    EXPECT_EQ(SavedProgress::ArrowsAmount(), 1);
    services.prefs->SetInt("ArrowsAmout", 4);
    EXPECT_EQ(SavedProgress::ArrowsAmount(), 4);
}

TEST(SavedProgress, SurvivesARestart) {
    const auto dir = std::filesystem::temp_directory_path() / ("volley-progress-" + std::to_string(::getpid()));
    // A run that broke off may have left a folder under the same process id, with old values in
    // it.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        engine::Context context;
        context.services().Provide<engine::PreferenceStore>(std::make_unique<engine::FilePreferenceStore>(dir));
        SavedProgress::TotalScore(77);
        SavedProgress::LevelForPlayer(3);
    }
    {
        // The first context and its store are gone by now, so the values can come only from the
        // files in dir.
        engine::Context context;
        context.services().Provide<engine::PreferenceStore>(std::make_unique<engine::FilePreferenceStore>(dir));
        EXPECT_EQ(SavedProgress::TotalScore(), 77);
        EXPECT_EQ(SavedProgress::LevelForPlayer(), 3);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
