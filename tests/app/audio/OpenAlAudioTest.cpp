/*
 * Tests audio output without a speaker, in two ways: with fake device calls that fail at a chosen
 * step, and with OpenAL Soft's null output. The fake's calls capture nothing and share static
 * state, so each case must set the failing step before it builds the audio object. Either way, a
 * cue that makes no sound must still reach the trace.
 */
#include "app/audio/OpenAlAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/core/Context.h"

namespace {

// A device that gives way at a chosen step, keeping count of what was
// opened and closed.
struct FakeDevice {
    enum class Step { Open, Context, MakeCurrent };
    static inline Step failAt = Step::Open;
    // Each successful open adds one and each close takes one away, so 0 means balanced and a
    // surplus close shows as -1. The counts carry over from case to case.
    static inline int devices = 0, contexts = 0;
    // Only the addresses of these are used, as handles that are not null.
    static inline char device = 0, context = 0;

    // The entries stand in the order open, close, create context, make current, destroy context.
    // Making null current succeeds even at Step::MakeCurrent, because that call lets go of a
    // context; only a real one is refused. In that case both counts have reached 1 and must come
    // back to 0.
    static OpenAlAudio::DeviceCalls Calls() {
        return {[](const ALCchar*) -> ALCdevice* {
                    if (failAt == Step::Open) return nullptr;
                    ++devices;
                    return reinterpret_cast<ALCdevice*>(&device);
                },
                [](ALCdevice*) -> ALCboolean {
                    --devices;
                    return ALC_TRUE;
                },
                [](ALCdevice*, const ALCint*) -> ALCcontext* {
                    if (failAt == Step::Context) return nullptr;
                    ++contexts;
                    return reinterpret_cast<ALCcontext*>(&context);
                },
                [](ALCcontext* c) -> ALCboolean { return c == nullptr || failAt != Step::MakeCurrent; },
                [](ALCcontext*) { --contexts; }};
    }
};

TEST(OpenAlAudio, ADeviceThatFailsToComeUpLeavesTheGameSilentWithOneMessage) {
    const struct {
        const char* name;
        FakeDevice::Step failAt;
    } cases[] = {{"no device", FakeDevice::Step::Open},
                 {"no context", FakeDevice::Step::Context},
                 {"context not current", FakeDevice::Step::MakeCurrent}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDevice::failAt = c.failAt;
        engine::Context context;
        std::ostringstream trace, errors;
        // The audio object is not handed this context, yet its cues are expected in this trace, so
        // the trace is opened before anything plays.
        context.trace().Open(trace);
        {
            OpenAlAudio audio(errors, FakeDevice::Calls());
            EXPECT_TRUE(audio.Silent());
            // Checked while the audio object is still alive, so closing the device only in the
            // destructor would fail here.
            EXPECT_EQ(FakeDevice::devices, 0) << "what was opened is closed again";
            EXPECT_EQ(FakeDevice::contexts, 0);
            for (GameCue cue : AllGameCues) audio.Play(AudioCueOf(cue));
            EXPECT_EQ(audio.Sounding(), 0);
        }
        // Read once the audio object is gone, so an extra line printed while playing or shutting
        // down is counted too.
        const std::string message = errors.str();
        EXPECT_EQ(message.find("volley: no sound ("), 0u) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        // The cues are traced all the same.
        EXPECT_NE(trace.str().find("\"Audio.Fire\""), std::string::npos);
        EXPECT_NE(trace.str().find("\"Audio.Loss\""), std::string::npos);
    }
}

// OpenAL Soft's null output: a real device and mixer that sound nowhere. The
// variable must be set before the library's first call in this process.
TEST(OpenAlAudio, CuesOverlapUpToThePoolOfVoices) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::ostringstream errors;
    OpenAlAudio audio(errors);
    ASSERT_FALSE(audio.Silent()) << errors.str();
    EXPECT_EQ(errors.str(), "");
    // The longest cue, so none ends while the test plays them.
    for (int i = 1; i <= 3; ++i) audio.Play(AudioCueOf(GameCue::PowerUp));
    EXPECT_EQ(audio.Sounding(), 3);
    // With three already sounding, this asks for three more than the pool holds; the count must
    // stop at Voices.
    for (int i = 0; i < OpenAlAudio::Voices; ++i) audio.Play(AudioCueOf(GameCue::PowerUp));
    EXPECT_EQ(audio.Sounding(), OpenAlAudio::Voices);
}

TEST(OpenAlAudio, ACueTheGameDoesNotListSoundsNothingAndIsTracedAllTheSame) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    engine::Context context;
    std::ostringstream trace, errors;
    context.trace().Open(trace);
    OpenAlAudio audio(errors);
    ASSERT_FALSE(audio.Silent()) << errors.str();
    // Tries the first id past the end of the list and one far beyond it.
    for (size_t id : {AllGameCues.size(), size_t(1000)}) audio.Play({id, "Chime"});
    EXPECT_EQ(audio.Sounding(), 0);
    EXPECT_NE(trace.str().find("\"Audio.Chime\""), std::string::npos) << trace.str();
    audio.Play(AudioCueOf(GameCue::PowerUp));
    EXPECT_EQ(audio.Sounding(), 1) << "the device still plays the game's cues";
}

}  // namespace
