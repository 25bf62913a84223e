/*
 * Feeds cues to an Audio subclass that records what reaches its Start hook, and checks that Play
 * hands over id and name unchanged, in order and with repeats, whether or not a trace is open. The
 * traced case also reads the trace text back and expects one JSON line per cue.
 */
#include "engine/services/Audio.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Context.h"
#include "tests/engine/services/TempDirectory.h"

namespace {

// Keeps what it is asked to play, as a device backend would receive it.
class KeptAudio : public engine::Audio {
public:
    std::vector<std::pair<size_t, std::string>> started;

protected:
    void Start(engine::AudioCue cue) override { started.emplace_back(cue.id, std::string(cue.name)); }
};

// Cues no game has: the engine passes them on and traces them by name alone.
const engine::AudioCue MadeUp[] = {{4, "Chime"}, {0, "Drum"}, {4, "Chime"}, {1000, "ACueNameLongerThanAnyGameHas"}};

TEST(AudioTest, AnyCueIsStartedAndTracedByItsOwnName) {
    engine::Context context;
    std::ostringstream trace;
    context.trace().Open(trace);
    KeptAudio audio;
    for (const engine::AudioCue& cue : MadeUp) audio.Play(cue);

    EXPECT_EQ(audio.started, (std::vector<std::pair<size_t, std::string>>{
                                 {4, "Chime"}, {0, "Drum"}, {4, "Chime"}, {1000, "ACueNameLongerThanAnyGameHas"}}));
    const auto lines = services_test::Lines(trace.str());
    ASSERT_EQ(lines.size(), std::size(MadeUp));
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto line = nlohmann::json::parse(lines[i]);
        // The event is built from the cue's name, so both Chime entries give Audio.Chime. The id
        // leaves no mark on the line: 0 and 1000 alike come with a null obj and an empty args
        // array.
        EXPECT_EQ(line["ev"], "Audio." + std::string(MadeUp[i].name));
        EXPECT_EQ(line["obj"], nullptr);
        EXPECT_EQ(line["args"], nlohmann::json::array());
    }
}

TEST(AudioTest, WithoutATraceTheCueIsStillStarted) {
    KeptAudio audio;
    audio.Play({2, "Chime"});
    EXPECT_EQ(audio.started, (std::vector<std::pair<size_t, std::string>>{{2, "Chime"}}));
}

}  // namespace
