/*
 * Parses small JSON controllers and checks the resulting asset: state names become indices, event
 * times become sorted seconds, and left-out keys take defaults. Faulty input must raise
 * std::invalid_argument with the path of the fault and what was expected there, which a table of
 * broken documents checks one by one. The last test skips the parser and calls Validate on an
 * asset put together by hand, since such assets must keep the same kind of rules.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/animation/AnimatorControllerParser.h"

namespace {

using Asset = engine::AnimatorControllerAsset;
using nlohmann::json;

TEST(AnimatorControllerParserTest, ReadsStatesParametersTransitionsAndEvents) {
    // The input is deliberately uneven: the default state is not the first, the events are listed
    // late one first, and one event gives its time as a fraction while the other uses seconds.
    const auto asset = engine::ParseAnimatorController(json::parse(R"({
        "parameters": [{"name": "move", "type": "bool", "default": true}, {"name": "die", "type": "trigger"}],
        "defaultState": "Walk",
        "states": [
            {"name": "Idle", "length": 2},
            {"name": "Walk", "length": 0.8, "loop": true,
             "events": [{"normalizedTime": 0.75, "operation": "StepRight"}, {"time": 0.2, "operation": "StepLeft"}]},
            {"name": "Die", "length": 1.5}
        ],
        "transitions": [
            {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "move", "equals": false}], "exitTime": 0.5},
            {"from": "*", "to": "Die", "conditions": [{"parameter": "die"}], "canTransitionToSelf": true}
        ]
    })"));
    // ASSERT ends the test on a wrong size, because the lines below index into the vector.
    ASSERT_EQ(asset->parameters.size(), 2u);
    EXPECT_EQ(asset->parameters[0].type, Asset::ParameterType::Bool);
    EXPECT_TRUE(asset->parameters[0].defaultValue);
    EXPECT_EQ(asset->parameters[1].type, Asset::ParameterType::Trigger);

    // "Walk" is the second state listed, so the name resolves to index 1.
    EXPECT_EQ(asset->defaultState, 1);
    EXPECT_FALSE(asset->states[0].loop);
    EXPECT_TRUE(asset->states[1].loop);
    // Events come sorted by time, fractions turned into seconds.
    ASSERT_EQ(asset->states[1].events.size(), 2u);
    EXPECT_EQ(asset->states[1].events[0].operation, "StepLeft");
    EXPECT_FLOAT_EQ(asset->states[1].events[0].time, 0.2f);
    EXPECT_EQ(asset->states[1].events[1].operation, "StepRight");
    // 0.75 of the 0.8 s clip is 0.6 s, which also puts this event after the one at 0.2 s.
    EXPECT_FLOAT_EQ(asset->states[1].events[1].time, 0.6f);

    ASSERT_EQ(asset->transitions.size(), 2u);
    const auto& walkToIdle = asset->transitions[0];
    // Both ends are indices into states, in the order listed: Walk is 1 and Idle is 0.
    EXPECT_EQ(walkToIdle.from, 1);
    EXPECT_EQ(walkToIdle.to, 0);
    ASSERT_EQ(walkToIdle.conditions.size(), 1u);
    // The value of "equals" is folded into the kind of condition, so false on a bool gives
    // IsFalse.
    EXPECT_EQ(walkToIdle.conditions[0].kind, Asset::ConditionKind::IsFalse);
    // Plain equality works here because 0.5 has an exact binary value.
    EXPECT_EQ(walkToIdle.exitTime, 0.5f);
    const auto& anyToDie = asset->transitions[1];
    // The name "*" is no state of its own but turns into the AnyState marker, which is why a state
    // may not be called that.
    EXPECT_EQ(anyToDie.from, Asset::AnyState);
    EXPECT_EQ(anyToDie.conditions[0].kind, Asset::ConditionKind::Triggered);
    EXPECT_TRUE(anyToDie.canTransitionToSelf);
}

TEST(AnimatorControllerParserTest, LeftOutKeysTakeTheirDefaults) {
    // A state with a name and a length is the least a controller can hold; all the other keys may
    // be left out.
    const auto asset = engine::ParseAnimatorController(json::parse(R"({"states": [{"name": "Idle", "length": 1}]})"));
    // Without "defaultState" the first state listed is the one to start in.
    EXPECT_EQ(asset->defaultState, 0);
    EXPECT_TRUE(asset->parameters.empty());
    EXPECT_TRUE(asset->transitions.empty());
    EXPECT_FALSE(asset->states[0].loop);
    EXPECT_TRUE(asset->states[0].events.empty());
}

TEST(AnimatorControllerParserTest, FaultsNameTheirPathAndWhatWasExpected) {
    struct Case {
        // The document to parse. It has to be well-formed JSON, since the fault under test lies in
        // its content and not in its syntax.
        const char* json;
        // A part of the expected error text. The first row includes the "animator controller: "
        // prefix; the others start at the path.
        const char* message;
    };
    // Paths count items from zero, so /states/1/name is the name of the second state. For a
    // repeated name the later entry is blamed, and for a missing key the path includes the key
    // that was looked for. Lengths have two limits: 1e-30 fits a float but is below 0.01, while
    // 1e300 is a valid double that a float cannot hold.
    const Case cases[] = {
        {R"([])", "animator controller: /: expected an object, got an empty array"},
        {R"({})", "/states: missing"},
        {R"({"states": []})", "/states: expected at least one state"},
        {R"({"states": {}})", "/states: expected an array, got an empty object"},
        {R"({"states": {"A": 1, "B": 2}})", "/states: expected an array, got an object of 2 keys"},
        {R"({"states": [{"name": "A", "length": [1]}]})", "/states/0/length: expected a number, got an array of 1 item"},
        {R"({"states": [{"name": "A", "length": -1}]})", "/states/0/length: expected a number of seconds of at least 0.01, got -1"},
        {R"({"states": [{"name": "A", "length": 1e-30, "loop": true}]})",
         "/states/0/length: expected a number of seconds of at least 0.01, got 1e-30"},
        {R"({"states": [{"name": "A", "length": 1e300}]})", "/states/0/length: expected a number a float can hold, got 1e+300"},
        {R"({"states": [{"name": "A", "length": "1"}]})", "/states/0/length: expected a number, got \"1\""},
        {R"({"states": [{"name": "A", "lenght": 1}]})", "/states/0/lenght: unknown key (expected one of name, length, loop, events)"},
        {R"({"states": [{"name": "", "length": 1}]})", "/states/0/name: expected a non-empty string, got \"\""},
        {R"({"states": [{"name": "*", "length": 1}]})", "/states/0/name: \"*\" stands for any state"},
        {R"({"states": [{"name": "A", "length": 1}, {"name": "A", "length": 2}]})",
         "/states/1/name: a state named \"A\" comes earlier"},
        {R"({"states": [{"name": "A", "length": 1, "loop": 1}]})", "/states/0/loop: expected true or false, got 1"},
        {R"({"states": [{"name": "A", "length": 1, "events": [{"time": 1.5, "operation": "X"}]}]})",
         "/states/0/events/0/time: expected seconds from 0 to the clip length 1.0, got 1.5"},
        {R"({"states": [{"name": "A", "length": 1, "events": [{"normalizedTime": 2, "operation": "X"}]}]})",
         "/states/0/events/0/normalizedTime: expected a number from 0 to 1, got 2"},
        {R"({"states": [{"name": "A", "length": 1, "events": [{"time": 0.5, "normalizedTime": 0.5, "operation": "X"}]}]})",
         "/states/0/events/0: give either \"time\" or \"normalizedTime\", not both"},
        {R"({"states": [{"name": "A", "length": 1, "events": [{"time": 0.5}]}]})", "/states/0/events/0/operation: missing"},
        {R"({"parameters": [{"name": "p", "type": "int"}], "states": [{"name": "A", "length": 1}]})",
         "/parameters/0/type: expected \"bool\" or \"trigger\", got \"int\""},
        {R"({"parameters": [{"name": "p", "type": "trigger", "default": true}], "states": [{"name": "A", "length": 1}]})",
         "/parameters/0/default: a trigger has no default"},
        {R"({"parameters": [{"name": "p", "type": "bool"}, {"name": "p", "type": "trigger"}], "states": [{"name": "A", "length": 1}]})",
         "/parameters/1/name: a parameter named \"p\" comes earlier"},
        {R"({"defaultState": "B", "states": [{"name": "A", "length": 1}]})", "/defaultState: no state named \"B\""},
        {R"({"states": [{"name": "A", "length": 1}], "transitions": [{"from": "A", "to": "Run", "exitTime": 1}]})",
         "/transitions/0/to: no state named \"Run\""},
        {R"({"states": [{"name": "A", "length": 1}], "transitions": [{"to": "A", "exitTime": 1}]})",
         "/transitions/0/from: missing"},
        {R"({"states": [{"name": "A", "length": 1}], "transitions": [{"from": "A", "to": "A"}]})",
         "/transitions/0: a transition needs \"conditions\" or an \"exitTime\""},
        {R"({"states": [{"name": "A", "length": 1}], "transitions": [{"from": "A", "to": "A", "exitTime": -0.5}]})",
         "/transitions/0/exitTime: expected a normalised time of 0 or more, got -0.5"},
        {R"({"states": [{"name": "A", "length": 1}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "jump"}]}]})",
         "/transitions/0/conditions/0/parameter: no parameter named \"jump\""},
        {R"({"parameters": [{"name": "move", "type": "bool"}], "states": [{"name": "A", "length": 1}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "move"}]}]})",
         "/transitions/0/conditions/0/equals: missing: \"move\" is a bool"},
        {R"({"parameters": [{"name": "die", "type": "trigger"}], "states": [{"name": "A", "length": 1}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "die", "equals": true}]}]})",
         "/transitions/0/conditions/0/equals: \"die\" is a trigger"},
        {R"({"states": [{"name": "A", "length": 1}],
             "transitions": [{"from": "A", "to": "A", "exitTime": 1, "canTransitionToSelf": true}]})",
         "/transitions/0/canTransitionToSelf: only a transition from any state"},
    };
    for (const auto& c : cases) {
        // Adds the document to any failure below, as the rows share the same assertions.
        SCOPED_TRACE(c.json);
        try {
            // Malformed JSON would throw the library's own parse error, which is not a
            // std::invalid_argument, so a typing mistake in a row fails the test instead of
            // passing as the expected fault.
            engine::ParseAnimatorController(json::parse(c.json));
            // Reached when nothing was thrown. ADD_FAILURE, unlike FAIL, does not leave the test,
            // so the remaining rows still run.
            ADD_FAILURE() << "parsed without error";
        } catch (const std::invalid_argument& e) {
            // Searches for the text rather than comparing it whole, so rows need not repeat the
            // prefix.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(AnimatorControllerParserTest, DeeplyNestedValueIsReportedNotOverflowed) {
    // An array in an array, 100000 levels deep, each but the innermost holding one item. It stands
    // where a number is expected, so the parser has to describe it in an error.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const json root = json::parse(R"({"states": [{"name": "A", "length": )" + deep + "}]}");
    try {
        engine::ParseAnimatorController(root);
        FAIL() << "parsed without error";
    } catch (const std::invalid_argument& e) {
        // The message speaks of the outermost array and its one item, so its text does not grow
        // with the depth of the value.
        EXPECT_NE(std::string(e.what()).find("/states/0/length: expected a number, got an array of 1 item"), std::string::npos)
            << e.what();
    }
}

// Makes one change at a time to an asset that is otherwise valid, so each throw can be traced to
// the change just before it.
TEST(AnimatorControllerParserTest, ValidateCatchesAssetsBuiltInCode) {
    Asset asset;
    EXPECT_THROW(asset.Validate(), std::invalid_argument);  // no states
    asset.states.push_back({"A", 1.f, false, {}});
    // Must not throw: one state without events or transitions is enough, and this is the valid
    // base for the steps below.
    asset.Validate();
    // Goes from state 0 to state 3 while there is just one state. The exit time of 1 gives it a
    // reason to fire, so the bad index is what is left to object to.
    asset.transitions.push_back({0, 3, {}, 1.f, false});
    EXPECT_THROW(asset.Validate(), std::invalid_argument);  // to a missing state
    // Mended first, or the next throw could still come from the transition.
    asset.transitions[0].to = 0;
    // Both times lie inside the 1 s clip, so the order is the one thing wrong with them.
    asset.states[0].events = {{0.8f, "Late"}, {0.2f, "Early"}};
    EXPECT_THROW(asset.Validate(), std::invalid_argument);  // events out of order
}

}  // namespace
