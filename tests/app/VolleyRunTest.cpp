#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/RunVolley.h"

namespace {

using testing_support::VolleyRun;

// The helper itself, with a stand-in for the game: a shell script that
// prints its arguments one a line, starts a trace line and dies. The run's
// directory holds a space and a quote, so every path must reach it whole.
TEST(VolleyRun, ACrashMidLineKeepsItsStatusAndErrorsAndEveryPathArrivesWhole) {
    VolleyRun run("it's a crash");
    run.binary = (run.dir / "fake volley").string();
    std::ofstream(run.binary) << "#!/bin/sh\n"
                                 "for a in \"$@\"; do printf '%s\\n' \"$a\"; done\n"
                                 "while [ $# -gt 0 ]; do [ \"$1\" = --trace ] && t=\"$2\"; shift; done\n"
                                 "printf '{\"ev\": \"Scene.Load\"}\\n{\"ev\": \"Sce' > \"$t\"\n"
                                 "echo 'died in frame 3' >&2\n"
                                 "exit 3\n";
    std::filesystem::permissions(run.binary, std::filesystem::perms::owner_all);

    run.Run("--seconds 1");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.Errors(), "died in frame 3\n");
    ASSERT_EQ(run.trace.size(), 1u);
    EXPECT_EQ(run.trace[0]["ev"], "Scene.Load");
    ASSERT_EQ(run.badTraceLines.size(), 1u);
    EXPECT_EQ(run.badTraceLines[0], "{\"ev\": \"Sce");
    const std::string expected = "--headless\n--data\n" + run.data.string() + "\n--save-dir\n" +
                                 (run.dir / "save").string() + "\n--trace\n" + run.tracePath.string() +
                                 "\n--seconds\n1\n";
    EXPECT_EQ(run.out, expected);
}

}  // namespace
