#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/flow/LevelFixture.h"
#include "tests/support/TestData.h"

namespace testing_support {

// Every screen under one switcher on a 1080 x 1920 canvas, each element at a
// known place: the score counter 300 wide at the right edge, the progress bar
// 200 high at the top, the upgrade menu the whole width at the bottom.
inline const std::string ScreensLevel = TestData("ScreensLevel");

// Counts the clicks of one button.
struct ClickCounter {
    // Nothing sets this back, so a test that clicks in several steps sees the running total.
    int clicks = 0;
    void OnClick() { ++clicks; }
};

// Names are the link between the tests and the scene: the helpers find objects by the "name"
// members of ScreensLevel, so renaming an element there also means changing the tests that ask for
// it.
class ScreenFixture : public LevelFixture {
protected:
    std::ostringstream traceOut;

    // The base has to come first, since it prepares what LoadScene needs. Opening the trace after
    // LoadScene would lose the events raised while the screens start.
    void SetUp() override {
        LevelFixture::SetUp();
        context.trace().Open(traceOut);
        LoadScene(ScreensLevel);
    }
    // Closed before the base tears the level down. traceOut belongs to this class and is destroyed
    // before the members of LevelFixture, so the trace must have let go of it by then.
    void TearDown() override {
        context.trace().Close();
        LevelFixture::TearDown();
    }

    // The results of Find and GetComponent are dereferenced without a check here and in the two
    // helpers below. The object has to exist and carry the component; a misspelt name crashes the
    // test instead of failing an expectation.
    engine::RectTransform& RectOf(const std::string& name) { return *Find(name)->GetComponent<engine::RectTransform>(); }
    engine::Transform& TransformOf(const std::string& name) { return Find(name)->transform(); }
    // The component type cannot be deduced from the name, so callers have to state it in angle
    // brackets.
    template <class T>
    T& On(const std::string& name) { return *Find(name)->GetComponent<T>(); }

    // A finger on the middle of an element, dispatched in the next frame.
    void TapOn(const std::string& name) {
        // The rectangle is taken at the moment of the call, so an element that is sliding in or
        // out is tapped where it stands now. Let an animation finish first if the tap is meant for
        // its final place.
        const engine::Rect r = RectOf(name).CanvasRect();
        // A rectangle from (390, 860) to (690, 1060) gives the point (540, 960). Only the point is
        // queued, not the name, so whatever takes input at that place receives the tap, which need
        // not be the named element.
        engine::EventSystem::Of(context).QueueTap((r.min + r.max) * 0.5f);
        // The queued tap is handled in this tick, so its direct effects can be checked as soon as
        // TapOn returns. Anything animated needs further frames.
        context.Tick(Dt);
    }

    // "<event> <obj>" of the traced screen events since the last call.
    std::vector<std::string> ScreenEvents() {
        std::vector<std::string> out;
        std::istringstream in(traceOut.str());
        // The trace holds one JSON object per line. A line that is not valid JSON makes parse
        // throw, which fails the test.
        for (std::string line; std::getline(in, line);) {
            const auto j = nlohmann::json::parse(line);
            const std::string ev = j["ev"];
            // rfind with a start of 0 can only match at the beginning, so it serves as a prefix
            // test. The dot in "Screen." keeps out other names that merely begin with the same
            // word.
            if (ev.rfind("Screen.", 0) == 0 || ev.rfind("UIScreenSwitcher.", 0) == 0)
                out.push_back(ev + " " + j["obj"].get<std::string>());
        }
        // Empties the whole stream, including the events that were filtered out above. A test that
        // also wants to read other events from traceOut has to do so before calling this.
        traceOut.str("");
        return out;
    }
};

}  // namespace testing_support
