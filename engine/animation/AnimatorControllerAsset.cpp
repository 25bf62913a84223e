/*
 * Finds states and parameters by name, hashes parameter names into ids, and checks the asset as a
 * whole. The animator and the parser both call Validate, which is what allows stored indices to be
 * used later without range checks.
 */
#include "engine/animation/AnimatorControllerAsset.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/ShownText.h"

namespace engine {

int32_t AnimatorControllerAsset::ParameterId(std::string_view name) {
    // FNV-1a: stable across platforms and runs.
    uint32_t hash = 2166136261u;
    for (const char c : name) {
        // Goes through an unsigned byte so that characters above 127 hash alike whether char is
        // signed or not.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

int AnimatorControllerAsset::FindState(std::string_view name) const {
    // The first match wins if a name occurs twice; -1 means none.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorControllerAsset::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

void AnimatorControllerAsset::Validate() const {
    auto fail = [](const std::string& message) { throw std::invalid_argument("animator controller: " + message); };
    const int stateCount = static_cast<int>(states.size());
    const int parameterCount = static_cast<int>(parameters.size());
    if (states.empty()) fail("has no states");
    if (defaultState < 0 || defaultState >= stateCount) fail("default state index is out of range");
    for (const State& s : states) {
        // The negated comparison also refuses NaN; infinity passes it and needs the second test.
        if (!(s.length > 0.f) || !std::isfinite(s.length)) fail("state \"" + ShownText(s.name) + "\" needs a length above 0");
        for (size_t e = 0; e < s.events.size(); ++e) {
            // Both ends of the clip are allowed, and a NaN time fails.
            if (!(s.events[e].time >= 0.f && s.events[e].time <= s.length))
                fail("an event of state \"" + ShownText(s.name) + "\" lies outside its clip");
            // Equal times are accepted. The animator raises the events of a pass in stored order,
            // so that order has to follow time.
            if (e > 0 && s.events[e].time < s.events[e - 1].time)
                fail("the events of state \"" + ShownText(s.name) + "\" are not in time order");
        }
    }
    for (const Transition& t : transitions) {
        if (t.from < AnyState || t.from >= stateCount || t.to < 0 || t.to >= stateCount)
            fail("a transition names a state index out of range");
        if (t.conditions.empty() && !t.exitTime) fail("a transition needs a condition or an exit time");
        for (const Condition& c : t.conditions) {
            if (c.parameter < 0 || c.parameter >= parameterCount) fail("a condition names a parameter out of range");
            // fail throws, so the index is within range by now.
            const bool trigger = parameters[static_cast<size_t>(c.parameter)].type == ParameterType::Trigger;
            // A trigger accepts only Triggered, a bool only IsTrue or IsFalse.
            if (trigger != (c.kind == ConditionKind::Triggered))
                fail("a condition on \"" + ShownText(parameters[static_cast<size_t>(c.parameter)].name) +
                     "\" does not fit the parameter's type");
        }
    }
}

}  // namespace engine
