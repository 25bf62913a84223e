/*
 * Puts an ice or fire arrow buff on the weapon, fires whole volleys and checks three things side
 * by side: what the buffer announces, how many buffed volleys it still counts, and which arrow
 * template is loaded on or launched from the bodies. Load builds the level, subscribes a log to
 * the buffer's three events and then starts the game. From there events go through the static
 * EventManager, taps launch volleys and Run carries game time past the reload. The last suite
 * loads levels with bad buffer fields and checks the error that stops the load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/LoadError.h"
#include "tests/game/weapon/BuffFixture.h"

namespace {

// What the buffer told the HUD, in order: "ice 5", "fire 5", "left 4", ...
struct BuffLog {
    std::vector<std::string> said;
    void Ice(int n) { said.push_back("ice " + std::to_string(n)); }
    void Fire(int n) { said.push_back("fire " + std::to_string(n)); }
    void Left(int n) { said.push_back("left " + std::to_string(n)); }
};

// One row per buff: the event that picks it, the template name expected on the slots, and the word
// that BuffLog puts in front of the count. The expected log lines are built from announce, so it
// must match that prefix exactly.
struct Kind {
    const char* name;
    CustomEventType event;
    const char* arrow;
    const char* announce;
};
const Kind Ice{"Ice", CustomEventType::IceArrows, "IceArrow", "ice"};
const Kind Fire{"Fire", CustomEventType::FireArrows, "FireArrow", "fire"};

class ProjectilesBufferTest : public testing_support::BuffFixture {
protected:
    // Subscribed by address. Tests that load more than once empty it with log = {}, which keeps
    // the address and stops one round's lines from leaking into the next.
    BuffLog log;

    // bufferFields is JSON text for the buffer component. A test that adds a field appends it to
    // ArrowKinds with a leading comma.
    void Load(const std::string& bufferFields = testing_support::ArrowKinds) {
        LoadLevel(bufferFields);
        Buffer().ActivateIceBuff.Subscribe(&log, &BuffLog::Ice);
        Buffer().ActivateFireBuff.Subscribe(&log, &BuffLog::Fire);
        Buffer().DecreaseBuffedArrow.Subscribe(&log, &BuffLog::Left);
        StartGame();
    }
    // A tap and its whole reload (0.4 s).
    void Volley() {
        Tap();
        // Goes 0.1 s beyond the delay, so the reload at its end has happened by the time this
        // returns.
        Run(0.5f);
    }
    // The kinds launched by the single body's last volley.
    std::string LaunchedKind() {
        // Launched arrows stay in the spawner's list until a reload replaces them, so this has to
        // be called after Tap and before the delay ends. The result is empty when nothing has left
        // the slots, and the last launched arrow's name wins when there are several.
        std::string kind;
        for (const auto& p : Spawner("SingleBody").GetProjectiles())
            if (p && !p->InWeapon()) kind = p->gameObject().Name();
        return kind;
    }
    ProjectilesSpawner& Spawner(const std::string& body) { return Component<ProjectilesSpawner>(body); }
};

class BuffKinds : public ProjectilesBufferTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(BuffKinds, FiveBuffedVolleysThenOrdinaryAndSilent) {
    const Kind& k = GetParam();
    Load();
    EventManager::TriggerEvent(k.event);
    // The whole log is compared, so the pick must announce the full count once and must not raise
    // a "left 5" as well.
    EXPECT_EQ(log.said, std::vector<std::string>{std::string(k.announce) + " 5"});
    EXPECT_EQ(LoadedKind("SingleBody"), k.arrow);
    ASSERT_FALSE(Find("DoubleBody")->ActiveSelf());
    EXPECT_EQ(LoadedKind("DoubleBody"), k.arrow) << "the body that is off is switched too";
    // The count falls at the tap, not at the reload: the first volley takes 5 to 4 and the fifth
    // reaches 0. That fifth volley still launches the buffed kind, and only the reload after it
    // brings the ordinary arrows back.
    for (int left = 4; left >= 0; --left) {
        SCOPED_TRACE(left);
        // Loaded before the tap, launched by it: reload does not swap the kind early.
        Tap();
        EXPECT_EQ(LaunchedKind(), k.arrow);
        EXPECT_EQ(log.said.back(), "left " + std::to_string(left));
        EXPECT_EQ(Buffer().BuffedArrowsAmount(), left);
        Run(0.5f);
    }
    EXPECT_EQ(LoadedKind("SingleBody"), "DefaultArrow");
    EXPECT_EQ(LoadedKind("DoubleBody"), "DefaultArrow");
    // Comparing the log's length catches any further event, such as a "left -1", without naming
    // it.
    const size_t said = log.said.size();
    Tap();
    EXPECT_EQ(LaunchedKind(), "DefaultArrow");
    EXPECT_EQ(log.said.size(), said) << "the sixth volley raised something";
    EXPECT_EQ(TraceCount("ProjectilesBuffer.DecreaseBuffedArrow"), 5);
}

TEST_P(BuffKinds, TheDesignersAmountIsTheNumberOfVolleys) {
    const Kind& k = GetParam();
    // The two amounts differ from each other and from the default 5, so reading the wrong field or
    // ignoring both would show.
    Load(testing_support::ArrowKinds + R"(, "_iceBuffAmount": 2, "_fireBuffAmount": 3)");
    EventManager::TriggerEvent(k.event);
    const int amount = k.event == CustomEventType::IceArrows ? 2 : 3;
    EXPECT_EQ(log.said.front(), std::string(k.announce) + " " + std::to_string(amount));
    for (int i = 0; i < amount; ++i) Volley();
    EXPECT_EQ(log.said.back(), "left 0");
    EXPECT_EQ(LoadedKind("SingleBody"), "DefaultArrow");
}

TEST_P(BuffKinds, ABuffChosenDuringAReloadDoesNotCountThatVolley) {
    const Kind& k = GetParam();
    Load();
    // This ordinary volley is fired before the pick and its reload ends 0.4 s later. The pick
    // comes at 0.2 s and the second Run reaches 0.5 s, so the reload happens with the buff already
    // on.
    Tap();
    Run(0.2f);
    EventManager::TriggerEvent(k.event);
    EXPECT_EQ(LoadedKind("SingleBody"), k.arrow) << "loaded at once, mid-reload";
    Run(0.3f);
    EXPECT_EQ(LoadedKind("SingleBody"), k.arrow) << "the reload at the delay's end";
    // The count goes down with a tap, and there was none since the pick, so all five volleys
    // remain and the log holds the announcement alone.
    EXPECT_EQ(Buffer().BuffedArrowsAmount(), 5);
    EXPECT_EQ(log.said.size(), 1u);
}

// The lambda makes the case name part of the test name. GoogleTest accepts only letters, digits
// and underscores there, so Kind::name must keep to them.
INSTANTIATE_TEST_SUITE_P(Arrows, BuffKinds, ::testing::Values(Ice, Fire),
                         [](const ::testing::TestParamInfo<Kind>& p) { return std::string(p.param.name); });

TEST_F(ProjectilesBufferTest, VolleysWithoutABuffChangeNothing) {
    Load();
    Volley();
    Volley();
    EXPECT_EQ(Buffer().BuffedArrowsAmount(), 0);
    EXPECT_TRUE(log.said.empty());
    EXPECT_EQ(LoadedKind("SingleBody"), "DefaultArrow");
}

TEST_F(ProjectilesBufferTest, ANewBuffTakesOverARunningOne) {
    struct Case {
        Kind first, second;
    };
    // The third case picks the same kind twice, since a repeat has to restart the count just as a
    // change of kind does.
    for (const Case& c : {Case{Ice, Fire}, Case{Fire, Ice}, Case{Ice, Ice}}) {
        SCOPED_TRACE(std::string(c.first.name) + " then " + c.second.name);
        log = {};
        Load();
        EventManager::TriggerEvent(c.first.event);
        // Two volleys bring the first buff from 5 to 3. The second pick must then give 5, not 3
        // left over and not 8 added up.
        Volley();
        Volley();
        EventManager::TriggerEvent(c.second.event);
        EXPECT_EQ(log.said.back(), std::string(c.second.announce) + " 5");
        EXPECT_EQ(Buffer().BuffedArrowsAmount(), 5);
        EXPECT_EQ(LoadedKind("SingleBody"), c.second.arrow);
        EXPECT_EQ(LoadedKind("DoubleBody"), c.second.arrow);
    }
}

// The last buffed volley leaves an end-of-buff wait of its reload delay; a
// buff picked inside that wait must keep its arrows when the wait would end.
TEST_F(ProjectilesBufferTest, ABuffPickedWhileTheLastOneEndsKeepsItsArrows) {
    for (const Kind& next : {Fire, Ice}) {
        SCOPED_TRACE(next.name);
        log = {};
        // With an amount of 1 a single tap ends the ice buff and starts the wait at once. That
        // wait would end at 0.4 s; the new pick lands at 0.2 s and the checks run at 0.5 s.
        Load(testing_support::ArrowKinds + R"(, "_iceBuffAmount": 1)");
        EventManager::TriggerEvent(CustomEventType::IceArrows);
        Tap();
        ASSERT_EQ(log.said.back(), "left 0");
        Run(0.2f);
        EventManager::TriggerEvent(next.event);
        Run(0.3f);
        EXPECT_EQ(LoadedKind("SingleBody"), next.arrow);
        EXPECT_EQ(LoadedKind("DoubleBody"), next.arrow);
        Tap();
        EXPECT_EQ(LaunchedKind(), next.arrow);
        Run(0.5f);
        // Ice still has the amount 1 set above, so its one volley leaves 0. Fire has the default 5
        // and is left with 4.
        EXPECT_EQ(Buffer().BuffedArrowsAmount(), next.event == CustomEventType::IceArrows ? 0 : 4);
    }
}

// fields is the buffer's whole JSON, field is the last step of the error's path, and message needs
// to be only a part of the error's text.
struct Refusal {
    const char* name;
    std::string fields;
    const char* field;
    const char* message;
};

const std::string Kinds = testing_support::ArrowKinds;

class BufferRefusals : public testing_support::BuffFixture, public ::testing::WithParamInterface<Refusal> {};

TEST_P(BufferRefusals, NameTheFileAndTheField) {
    const Refusal& c = GetParam();
    try {
        LoadLevel(c.fields);
        // FAIL returns from the test, so a level that loads by mistake does not go on to the
        // empty-scene check.
        FAIL() << "loaded";
    } catch (const engine::data::LoadError& e) {
        EXPECT_EQ(e.File(), (dir / "scenes" / "Level.json").string());
        // The indices count from 0 and depend on the fixture's level: the buffer is the sixth
        // component of the eighth object. Adding an object or component ahead of it there changes
        // this path.
        EXPECT_EQ(e.Path(), std::string("/objects/7/components/5/") + c.field) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    // A refused level must leave no objects behind, not even those listed before the faulty
    // component.
    EXPECT_TRUE(context.ActiveScene().Objects().empty());
}

// The amounts test the lower bound from both sides of zero, and the lists test a wrong length and
// a null entry. Items count from 0, so the null in second place is reported as item 1.
INSTANTIATE_TEST_SUITE_P(
    Buffer, BufferRefusals,
    ::testing::Values(Refusal{"NoIceVolleys", Kinds + R"(, "_iceBuffAmount": 0)", "_iceBuffAmount", "at least 1, found 0"},
                      Refusal{"NegativeFireVolleys", Kinds + R"(, "_fireBuffAmount": -2)", "_fireBuffAmount", "at least 1, found -2"},
                      Refusal{"TwoKinds", R"("_projectiles": [{"template": "DefaultArrow"}, {"template": "IceArrow"}])",
                              "_projectiles", "three arrow templates (ordinary, ice, fire), found 2"},
                      Refusal{"NullKind", R"("_projectiles": [{"template": "DefaultArrow"}, null, {"template": "FireArrow"}])",
                              "_projectiles", "at item 1, found null"}),
    [](const ::testing::TestParamInfo<Refusal>& p) { return std::string(p.param.name); });

}  // namespace
