/*
 * Passes small functions that return a status or throw to RunReportingErrors, and checks the
 * status it gives back and the text it writes to the stream. The cases are independent, each with
 * its own stream.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>

#include "app/RunErrors.h"
#include "engine/data/LoadError.h"

namespace {

// Only a bad command line is status 2; whatever else escapes a run (a game
// check meeting bad data, a logic fault) is status 1 with its message, never
// an abort.
TEST(RunErrors, EachKindOfFailureHasItsStatusAndMessage) {
    struct Case {
        const char* name;
        std::function<int()> run;
        int status;
        const char* message;
    };
    // The lambdas that only throw spell out `-> int`; their deduced type would be void, which
    // std::function<int()> does not accept.
    const Case cases[] = {
        {"a clean run", [] { return 0; }, 0, ""},
        {"a run's own status", [] { return 3; }, 3, ""},
        {"broken level data",
         []() -> int { throw engine::data::LoadError("data/scenes/L.json", "/objects/0", "expected an object"); }, 1,
         "volley: level data: data/scenes/L.json: /objects/0: expected an object\n"},
        {"a bad command line", []() -> int { throw UsageError("--scene 9 is past the last scene (1)"); }, 2,
         "volley: --scene 9 is past the last scene (1)\n"},
        {"a game check", []() -> int { throw std::invalid_argument("Dont heal me dude"); }, 1, "Dont heal me dude"},
        {"an index past a list", []() -> int { throw std::out_of_range("scene 1"); }, 1, "scene 1"},
        {"a logic fault", []() -> int { throw std::logic_error("registered twice"); }, 1, "registered twice"},
        {"a platform failure", []() -> int { throw std::runtime_error("no GL context"); }, 1, "no GL context"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream errors;
        EXPECT_EQ(RunReportingErrors(c.run, errors), c.status);
        // An empty message means that nothing at all may be written, even for the returned status
        // 3: a run that returns normally has its status passed on without comment.
        if (*c.message == '\0') {
            EXPECT_EQ(errors.str(), "");
        } else {
            // The later rows hold only the exception's own text, so it is searched for, and the
            // prefix is checked separately.
            EXPECT_NE(errors.str().find(c.message), std::string::npos) << errors.str();
            EXPECT_EQ(errors.str().rfind("volley: ", 0), 0u) << errors.str();
        }
    }
}

}  // namespace
