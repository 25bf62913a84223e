/*
 * Turns a JSON tree into a validated AnimatorControllerAsset, replacing state and parameter names
 * by indices. The small readers at the top check one value each, and the Read functions build on
 * them to fill one list of the asset each. A path string is passed down and extended at each
 * level, so an error can tell where in the data it arose. The first fault throws and the
 * half-built asset is dropped. Parameters and states have to be read before the transitions that
 * refer to them.
 */
#include "engine/animation/AnimatorControllerParser.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

using Asset = AnimatorControllerAsset;
using nlohmann::json;

// The root has an empty path and is shown as "/". Because this never returns, callers such as
// Required need no return value after it.
[[noreturn]] void Fail(const std::string& path, const std::string& problem) {
    throw std::invalid_argument("animator controller: " + (path.empty() ? std::string("/") : path) + ": " + problem);
}

// An array or object is told by its size only: printing it would recurse as
// deep as it nests.
std::string Got(const json& value) {
    // The text starts with a comma so that it can be appended to any "expected ..." message. A
    // wrong scalar is shown as JSON, so a string keeps its quotes and "1" can be told from 1.
    if (!value.is_array() && !value.is_object()) return ", got " + value.dump();
    const size_t n = value.size();
    const std::string kind = value.is_array() ? "array" : "object";
    if (n == 0) return ", got an empty " + kind;
    const std::string unit = value.is_array() ? " item" : " key";
    // Three keys read as ", got an object of 3 keys", a single array element as ", got an array of
    // 1 item".
    return ", got an " + kind + " of " + std::to_string(n) + unit + (n == 1 ? "" : "s");
}

// Refuses keys outside the list, so a misspelt optional key is reported instead of silently
// leaving its default in place.
void ExpectObject(const json& value, const std::string& path, std::initializer_list<const char*> keys) {
    if (!value.is_object()) Fail(path, "expected an object" + Got(value));
    for (const auto& item : value.items()) {
        const std::string& key = item.key();
        if (std::find_if(keys.begin(), keys.end(), [&](const char* k) { return key == k; }) != keys.end()) continue;
        std::string allowed;
        for (const char* k : keys) allowed += (allowed.empty() ? "" : ", ") + std::string(k);
        Fail(path + "/" + key, "unknown key (expected one of " + allowed + ")");
    }
}

// Null means the key is absent. A key whose value is JSON null counts as present and then fails
// the type check of its reader. The pointer refers into the parsed document and is valid only as
// long as that is.
const json* Optional(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const json& Required(const json& object, const char* key, const std::string& path) {
    if (const json* v = Optional(object, key)) return *v;
    Fail(path + "/" + key, "missing");
}

std::string NonEmptyString(const json& value, const std::string& path) {
    // The type is tested first because get_ref throws the library's own exception for a value that
    // is not a string.
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
        Fail(path, "expected a non-empty string" + Got(value));
    return value.get<std::string>();
}

bool Bool(const json& value, const std::string& path) {
    if (!value.is_boolean()) Fail(path, "expected true or false" + Got(value));
    return value.get<bool>();
}

float Number(const json& value, const std::string& path) {
    // Integers count as numbers too, so a length of 1 is as good as 1.0.
    if (!value.is_number()) Fail(path, "expected a number" + Got(value));
    return value.get<float>();
}

const json& Array(const json& value, const std::string& path) {
    if (!value.is_array()) Fail(path, "expected an array" + Got(value));
    return value;
}

void ReadParameters(const json& list, const std::string& path, Asset& asset) {
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = path + "/" + std::to_string(i);
        const json& p = list[i];
        ExpectObject(p, at, {"name", "type", "default"});
        Asset::Parameter parameter;
        parameter.name = NonEmptyString(Required(p, "name", at), at + "/name");
        const json& type = Required(p, "type", at);
        // Comparing JSON of another type with a string is false and does not throw, so a number or
        // null here ends in the message below.
        if (type == "bool") parameter.type = Asset::ParameterType::Bool;
        else if (type == "trigger") parameter.type = Asset::ParameterType::Trigger;
        else Fail(at + "/type", "expected \"bool\" or \"trigger\"" + Got(type));
        if (const json* d = Optional(p, "default")) {
            // Even "default": false is refused for a trigger.
            if (parameter.type == Asset::ParameterType::Trigger)
                Fail(at + "/default", "a trigger has no default (it starts unset)");
            parameter.defaultValue = Bool(*d, at + "/default");
        }
        // Each parameter is compared with all earlier ones before it is added, so every pair is
        // checked once.
        for (const auto& other : asset.parameters) {
            if (other.name == parameter.name) Fail(at + "/name", "a parameter named \"" + other.name + "\" comes earlier");
            // The animator looks an id up by taking the first match of the wanted type, so two
            // names sharing an id could not be told apart.
            if (Asset::ParameterId(other.name) == Asset::ParameterId(parameter.name))
                Fail(at + "/name", "its id collides with that of \"" + other.name + "\"; rename one of them");
        }
        asset.parameters.push_back(std::move(parameter));
    }
}

// Needs state.length already read, since it bounds the times in seconds and scales the normalized
// ones.
void ReadEvents(const json& list, const std::string& path, Asset::State& state) {
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = path + "/" + std::to_string(i);
        const json& e = list[i];
        ExpectObject(e, at, {"time", "normalizedTime", "operation"});
        const json* seconds = Optional(e, "time");
        const json* normalized = Optional(e, "normalizedTime");
        if (seconds && normalized) Fail(at, "give either \"time\" or \"normalizedTime\", not both");
        if (!seconds && !normalized) Fail(at + "/time", "missing (or give \"normalizedTime\")");
        Asset::Event event;
        if (seconds) {
            event.time = Number(*seconds, at + "/time");
            // An event may lie exactly at the start or the end of the clip.
            if (!(event.time >= 0.f && event.time <= state.length))
                Fail(at + "/time", "expected seconds from 0 to the clip length " + json(state.length).dump() + Got(*seconds));
        } else {
            const float n = Number(*normalized, at + "/normalizedTime");
            if (!(n >= 0.f && n <= 1.f)) Fail(at + "/normalizedTime", "expected a number from 0 to 1" + Got(*normalized));
            // A normalized time of 0.5 in a 1.2 second clip becomes 0.6 seconds. As the fraction
            // is at most 1, the result does not exceed the length.
            event.time = n * state.length;
        }
        event.operation = NonEmptyString(Required(e, "operation", at), at + "/operation");
        state.events.push_back(std::move(event));
    }
    // The data may list events in any order, while Validate and playback need them by time. The
    // sort is stable, so events at the same time are raised in the order the data gives them.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const Asset::Event& a, const Asset::Event& b) { return a.time < b.time; });
}

void ReadStates(const json& list, const std::string& path, Asset& asset) {
    if (list.empty()) Fail(path, "expected at least one state");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = path + "/" + std::to_string(i);
        const json& s = list[i];
        ExpectObject(s, at, {"name", "length", "loop", "events"});
        Asset::State state;
        state.name = NonEmptyString(Required(s, "name", at), at + "/name");
        // Reserved because a transition's "from" uses it for any state, and a state of that name
        // could not be told from it.
        if (state.name == "*") Fail(at + "/name", "\"*\" stands for any state and cannot name one");
        // The state is added only at the end of the turn, so a match here is an earlier one and
        // not itself.
        if (asset.FindState(state.name) >= 0) Fail(at + "/name", "a state named \"" + state.name + "\" comes earlier");
        const json& length = Required(s, "length", at);
        state.length = Number(length, at + "/length");
        if (!(state.length > 0.f)) Fail(at + "/length", "expected a number of seconds above 0" + Got(length));
        if (const json* loop = Optional(s, "loop")) state.loop = Bool(*loop, at + "/loop");
        // Comes after the length has been read and checked, because ReadEvents depends on it.
        if (const json* events = Optional(s, "events")) ReadEvents(Array(*events, at + "/events"), at + "/events", state);
        asset.states.push_back(std::move(state));
    }
}

// Sees only states already in the asset, so it may be called only once ReadStates is done. A
// transition can then name states in any order, its own source included.
int StateNamed(const Asset& asset, const json& value, const std::string& path) {
    const std::string name = NonEmptyString(value, path);
    const int index = asset.FindState(name);
    if (index < 0) Fail(path, "no state named \"" + name + "\"");
    return index;
}

void ReadConditions(const json& list, const std::string& path, const Asset& asset, Asset::Transition& transition) {
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = path + "/" + std::to_string(i);
        const json& c = list[i];
        ExpectObject(c, at, {"parameter", "equals"});
        const std::string name = NonEmptyString(Required(c, "parameter", at), at + "/parameter");
        const int index = asset.FindParameter(name);
        if (index < 0) Fail(at + "/parameter", "no parameter named \"" + name + "\"");
        Asset::Condition condition;
        condition.parameter = index;
        const json* equals = Optional(c, "equals");
        // The parameter's declared type decides the form of the condition. A trigger must leave
        // "equals" out; a bool must give it, and "equals": false becomes IsFalse.
        if (asset.parameters[static_cast<size_t>(index)].type == Asset::ParameterType::Trigger) {
            if (equals) Fail(at + "/equals", "\"" + name + "\" is a trigger: its condition has no value");
            condition.kind = Asset::ConditionKind::Triggered;
        } else {
            if (!equals) Fail(at + "/equals", "missing: \"" + name + "\" is a bool, state the value it must have");
            condition.kind = Bool(*equals, at + "/equals") ? Asset::ConditionKind::IsTrue : Asset::ConditionKind::IsFalse;
        }
        transition.conditions.push_back(condition);
    }
}

void ReadTransitions(const json& list, const std::string& path, Asset& asset) {
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = path + "/" + std::to_string(i);
        const json& t = list[i];
        ExpectObject(t, at, {"from", "to", "conditions", "exitTime", "canTransitionToSelf"});
        Asset::Transition transition;
        const json& from = Required(t, "from", at);
        // The star is tested first, as StateNamed would reject it as an unknown state.
        transition.from = from == "*" ? Asset::AnyState : StateNamed(asset, from, at + "/from");
        transition.to = StateNamed(asset, Required(t, "to", at), at + "/to");
        if (const json* conditions = Optional(t, "conditions"))
            ReadConditions(Array(*conditions, at + "/conditions"), at + "/conditions", asset, transition);
        if (const json* exit = Optional(t, "exitTime")) {
            const float x = Number(*exit, at + "/exitTime");
            // There is no upper limit: 2.5 waits for two and a half passes of a looping clip.
            if (!(x >= 0.f)) Fail(at + "/exitTime", "expected a normalised time of 0 or more" + Got(*exit));
            transition.exitTime = x;
        }
        if (const json* self = Optional(t, "canTransitionToSelf")) {
            // The flag matters only to transitions from any state. One that names its own state as
            // both "from" and "to" restarts it without the flag.
            if (transition.from != Asset::AnyState)
                Fail(at + "/canTransitionToSelf", "only a transition from any state (\"*\") can have it");
            transition.canTransitionToSelf = Bool(*self, at + "/canTransitionToSelf");
        }
        // With neither, nothing would hold the transition back and it would fire on the first
        // frame it was tested. An empty "conditions" list counts as none.
        if (transition.conditions.empty() && !transition.exitTime)
            Fail(at, "a transition needs \"conditions\" or an \"exitTime\"");
        asset.transitions.push_back(std::move(transition));
    }
}

}  // namespace

std::shared_ptr<const AnimatorControllerAsset> ParseAnimatorController(const json& root) {
    ExpectObject(root, "", {"parameters", "defaultState", "states", "transitions"});
    auto asset = std::make_shared<AnimatorControllerAsset>();
    if (const json* p = Optional(root, "parameters")) ReadParameters(Array(*p, "/parameters"), "/parameters", *asset);
    ReadStates(Array(Required(root, "states", ""), "/states"), "/states", *asset);
    // When the key is left out the index stays 0, the first state, which exists because ReadStates
    // refuses an empty list.
    if (const json* d = Optional(root, "defaultState")) asset->defaultState = StateNamed(*asset, *d, "/defaultState");
    if (const json* t = Optional(root, "transitions")) ReadTransitions(Array(*t, "/transitions"), "/transitions", *asset);
    // Applies the same rules as for an asset built in code. It also checks that lengths are
    // finite, where ReadStates tests only that they are above 0.
    asset->Validate();
    return asset;
}

}  // namespace engine
