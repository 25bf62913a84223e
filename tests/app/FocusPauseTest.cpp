#include "app/FocusPause.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/Context.h"

namespace {

// A focus loss after `frames` frames, then `then` (none, a tap, a press and
// its release): whether the game is paused after each, and the trace.
struct Case {
    const char* name;
    int frames;
    bool pausedByLoss;
    bool tapAfter;
    const char* trace;  // event names in order
};

const Case Cases[] = {
    // A window that opens under the pointer loses focus before its first
    // frame: that must not stop a game that has not started.
    {"BeforeTheFirstFrame", 0, false, true, ""},
    {"AfterOneFrame", 1, true, true, "App.Pause App.Resume "},
    {"LaterOn", 90, true, true, "App.Pause App.Resume "},
    {"WithoutComingBack", 1, true, false, "App.Pause "},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FocusPauseTest : public testing::TestWithParam<Case> {};

TEST_P(FocusPauseTest, PausesOnlyAGameThatHasRunAFrameAndATapResumesIt) {
    const Case& c = GetParam();
    engine::Context context;
    std::ostringstream trace;
    context.trace().Open(trace);
    FocusPause pause(context);
    for (int i = 0; i < c.frames; ++i) context.Tick(1.f / 60.f);

    EXPECT_EQ(pause.CanPause(), c.pausedByLoss);
    pause.Pause();
    EXPECT_EQ(pause.Paused(), c.pausedByLoss);
    // A second loss while away changes nothing.
    pause.Pause();
    EXPECT_EQ(pause.Paused(), c.pausedByLoss);
    EXPECT_FALSE(pause.CanPause());
    if (c.tapAfter) {
        EXPECT_EQ(pause.TakeTap(), c.pausedByLoss) << "the tap that comes back is the pause's, any other the game's";
        EXPECT_FALSE(pause.Paused());
    }

    std::string events;
    std::istringstream lines(trace.str());
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find("\"ev\":\"");
        if (at != std::string::npos) events += line.substr(at + 6, line.find('"', at + 6) - at - 6) + " ";
    }
    EXPECT_EQ(events, c.trace);
}

INSTANTIATE_TEST_SUITE_P(FocusLoss, FocusPauseTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
