/*
 * Plays every game cue once through a silent audio service and reads the context's trace back, so
 * that table order, cue id and trace name are checked together.
 */
#include "game/shared/GameCues.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/Context.h"
#include "engine/services/SilentAudio.h"

namespace {

// The trace names are a contract: each game cue keeps the one it always had.
TEST(GameCuesTest, EachCueHasItsPlaceAsIdAndIsTracedUnderItsName) {
    const struct {
        GameCue cue;
        const char* event;
    } table[] = {{GameCue::Fire, "Audio.Fire"},           {GameCue::Hit, "Audio.Hit"},
                 {GameCue::EnemyDeath, "Audio.EnemyDeath"}, {GameCue::Strike, "Audio.Strike"},
                 {GameCue::Coin, "Audio.Coin"},           {GameCue::ChestOpen, "Audio.ChestOpen"},
                 {GameCue::PowerUp, "Audio.PowerUp"},     {GameCue::Win, "Audio.Win"},
                 {GameCue::Loss, "Audio.Loss"}};
    // Stops the test on a difference, since the loop below indexes both lists by one i.
    ASSERT_EQ(std::size(table), AllGameCues.size());
    engine::Context context;
    std::ostringstream trace;
    // Has to be open before the first Play, or the early lines would be missing from the text read
    // back.
    context.trace().Open(trace);
    engine::SilentAudio audio;
    for (size_t i = 0; i < std::size(table); ++i) {
        EXPECT_EQ(AllGameCues[i], table[i].cue);
        EXPECT_EQ(AudioCueOf(table[i].cue).id, i);
        audio.Play(AudioCueOf(table[i].cue));
    }

    std::istringstream lines(trace.str());
    std::string line;
    for (const auto& row : table) {
        ASSERT_TRUE(std::getline(lines, line)) << row.event;
        EXPECT_EQ(nlohmann::json::parse(line)["ev"], row.event);
    }
    // One line for each row and none left over: no cue was traced twice.
    EXPECT_FALSE(std::getline(lines, line)) << line;
}

}  // namespace
