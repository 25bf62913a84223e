#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The state machine of an Animator, shared read-only by every animator that
// plays it. States are clips (a length and a loop flag) with their animation
// events; transitions lead from a state, or from any state, to a state when
// all their conditions hold. Indices refer into the vectors below.
struct AnimatorControllerAsset {
    enum class ParameterType { Bool, Trigger };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        bool defaultValue = false;
    };

    // Calls `operation` on the receivers of the animator's object when
    // playback crosses `time` (seconds into the clip).
    struct Event {
        float time = 0.f;
        std::string operation;
    };

    // The shortest clip level data may give: a loop far shorter than a frame
    // would only raise its events hundreds of times a frame.
    static constexpr double MinDataLength = 0.01;

    struct State {
        std::string name;
        float length = 1.f;  // seconds of clip time
        bool loop = false;
        std::vector<Event> events;  // in time order
    };

    enum class ConditionKind { IsTrue, IsFalse, Triggered };

    struct Condition {
        int parameter = 0;
        ConditionKind kind = ConditionKind::IsTrue;
    };

    static constexpr int AnyState = -1;

    struct Transition {
        int from = AnyState;
        int to = 0;
        std::vector<Condition> conditions;
        // Normalised time since the state was entered (1 = the end of its
        // first pass) that must be reached before the transition may fire.
        std::optional<float> exitTime;
        // A transition from any state into the state already playing fires
        // only with this set (it restarts the state).
        bool canTransitionToSelf = false;
    };

    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int defaultState = 0;

    // The 32-bit identifier of a parameter name, for callers that look a
    // parameter up every frame.
    static int32_t ParameterId(std::string_view name);

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

    // Throws std::invalid_argument naming the first inconsistency (an index
    // out of range, a non-positive length, events out of order, ...).
    void Validate() const;
};

}  // namespace engine
