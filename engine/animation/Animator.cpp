/*
 * Steps a state machine through clip time and raises the events that playback crosses. OnFrame
 * first lets TakeTransition switch state, then has Advance walk the clip's events and hand each to
 * Raise. Handlers run in the middle of that walk and may change this animator, so _serial grows
 * with each entry or controller change and StillPlaying compares it with the value taken before
 * the walk. SetController validates the asset, and the other methods rely on that when they index
 * states and parameters without range checks.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Context.h"

namespace engine {

namespace {

using Asset = AnimatorControllerAsset;

// A runaway frame (a clip far shorter than the frame) plays at most this many
// passes of it; the rest of the frame's clip time is skipped.
constexpr int MaxPassesPerFrame = 1000;

const char* TypeWord(Asset::ParameterType type) { return type == Asset::ParameterType::Bool ? "bool" : "trigger"; }

const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorControllerAsset> controller) {
    // Validation comes before any member changes, so a throw leaves the old controller playing.
    // Null is accepted and leaves the animator without a state.
    if (controller) controller->Validate();
    _controller = std::move(controller);
    _values.clear();
    _ids.clear();
    _state = -1;
    _time = 0.0;
    ++_serial;
    if (!_controller) return;
    for (const auto& p : _controller->parameters) {
        // Triggers start unset even if the asset gives them a default. _values and _ids stay
        // parallel to the controller's parameters, so one index serves all three.
        _values.push_back(p.type == Asset::ParameterType::Bool && p.defaultValue);
        _ids.push_back(Asset::ParameterId(p.name));
    }
    Enter(_controller->defaultState);
}

int Animator::Parameter(std::string_view name, Asset::ParameterType type) const {
    const int index = _controller ? _controller->FindParameter(name) : -1;
    if (index < 0 || _controller->parameters[static_cast<size_t>(index)].type != type)
        throw std::invalid_argument("Animator on '" + gameObject().Name() + "': no " + TypeWord(type) +
                                    " parameter \"" + std::string(name) + "\"");
    return index;
}

int Animator::Parameter(int32_t id, Asset::ParameterType type) const {
    // Without a controller _ids is empty, so the loop body never reaches the null _controller and
    // the call ends in the throw.
    for (size_t i = 0; i < _ids.size(); ++i)
        if (_ids[i] == id && _controller->parameters[i].type == type) return static_cast<int>(i);
    throw std::invalid_argument("Animator on '" + gameObject().Name() + "': no " + TypeWord(type) +
                                " parameter with id " + std::to_string(id));
}

void Animator::SetBool(std::string_view name, bool value) {
    _values[static_cast<size_t>(Parameter(name, Asset::ParameterType::Bool))] = value;
}
void Animator::SetBool(int32_t id, bool value) {
    _values[static_cast<size_t>(Parameter(id, Asset::ParameterType::Bool))] = value;
}
bool Animator::GetBool(std::string_view name) const {
    return _values[static_cast<size_t>(Parameter(name, Asset::ParameterType::Bool))];
}
bool Animator::GetBool(int32_t id) const {
    return _values[static_cast<size_t>(Parameter(id, Asset::ParameterType::Bool))];
}
void Animator::SetTrigger(std::string_view name) {
    _values[static_cast<size_t>(Parameter(name, Asset::ParameterType::Trigger))] = true;
}
void Animator::SetTrigger(int32_t id) { _values[static_cast<size_t>(Parameter(id, Asset::ParameterType::Trigger))] = true; }
void Animator::ResetTrigger(std::string_view name) {
    _values[static_cast<size_t>(Parameter(name, Asset::ParameterType::Trigger))] = false;
}
void Animator::ResetTrigger(int32_t id) {
    _values[static_cast<size_t>(Parameter(id, Asset::ParameterType::Trigger))] = false;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    return _values[static_cast<size_t>(Parameter(name, Asset::ParameterType::Trigger))];
}
bool Animator::IsTriggerSet(int32_t id) const {
    return _values[static_cast<size_t>(Parameter(id, Asset::ParameterType::Trigger))];
}

const std::string& Animator::CurrentStateName() const {
    return _state >= 0 ? _controller->states[static_cast<size_t>(_state)].name : EmptyName();
}

float Animator::NormalizedTime() const {
    if (_state < 0) return 0.f;
    // Validate guarantees a length above 0. The result keeps growing after the end of a clip that
    // does not loop: 3 seconds into a 2 second clip gives 1.5.
    return static_cast<float>(_time / _controller->states[static_cast<size_t>(_state)].length);
}

float Animator::ClipPhase() const {
    if (_state < 0) return 0.f;
    const auto& s = _controller->states[static_cast<size_t>(_state)];
    const double n = _time / s.length;
    if (!s.loop) return static_cast<float>(std::min(n, 1.0));
    // Keeps only the fraction of the pass: 5 seconds into a looping 2 second clip is 2.5 passes,
    // so the phase is 0.5. Exactly at the end of a pass it is 0, not 1.
    return static_cast<float>(n - std::floor(n));
}

void Animator::OnFrame() {
    if (!_controller) return;
    const float dt = context().time().DeltaTime();
    if (!(dt > 0.f)) return;  // a paused game holds every animator as it is
    // Tested before time advances, so an exit time reached by this frame's advance takes effect on
    // the next frame. Transitions are also taken at speed 0.
    TakeTransition();
    if (_speed > 0.f) Advance(static_cast<double>(dt) * _speed);
}

bool Animator::Holds(const Asset::Transition& t) const {
    // The exit time is compared with the unwrapped time, so 1.5 on a looping 2 second clip holds
    // from 3 seconds on, not once in every pass.
    if (t.exitTime && NormalizedTime() < *t.exitTime) return false;
    for (const auto& c : t.conditions) {
        const bool value = _values[static_cast<size_t>(c.parameter)];
        // IsTrue and Triggered both need a set value, IsFalse an unset one.
        if (value != (c.kind != Asset::ConditionKind::IsFalse)) return false;
    }
    return true;
}

void Animator::TakeTransition() {
    // Transitions from any state come first, then the playing state's own,
    // each group in asset order; the first that holds is taken.
    for (const int from : {Asset::AnyState, _state}) {
        for (const auto& t : _controller->transitions) {
            if (t.from != from) continue;
            if (from == Asset::AnyState && t.to == _state && !t.canTransitionToSelf) continue;
            if (!Holds(t)) continue;
            // Uses up only the triggers this transition tests; others stay set and can fire a
            // transition on a later frame.
            for (const auto& c : t.conditions)
                if (c.kind == Asset::ConditionKind::Triggered) _values[static_cast<size_t>(c.parameter)] = false;
            Enter(t.to);
            return;
        }
    }
}

// Entering the state already playing counts as a new entry too: time restarts and the serial
// changes, so a walk in progress stops.
void Animator::Enter(int state) {
    _state = state;
    _time = 0.0;
    _fresh = true;
    ++_serial;
}

bool Animator::StillPlaying(uint64_t serial) const {
    return serial == _serial && IsActiveAndEnabled() && !gameObject().DestroyRequested();
}

void Animator::Advance(double clipSeconds) {
    // Held for the loop: a handler may replace the controller.
    const std::shared_ptr<const Asset> controller = _controller;
    const auto& s = controller->states[static_cast<size_t>(_state)];
    const double start = _time;
    const double end = start + clipSeconds;
    const bool fresh = _fresh;
    // Cleared before any handler runs. A handler that sets a controller enters a state and sets
    // the flag again, and clearing it later would lose that state's events at time 0.
    _fresh = false;
    const uint64_t serial = _serial;
    if (!s.events.empty()) {
        const double length = s.length;
        // Pass numbers stay doubles: with a tiny length they pass any integer
        // type, and a pass too large to count by one ends the walk.
        const double firstPass = std::floor(start / length);
        // For a looping 0.5 second clip going from 0.4 to 1.1, the passes are 0 to 2, and an event
        // at 0.2 fires once, at 0.7. A clip that does not loop has only pass 0, so nothing is
        // walked once it has ended.
        const double lastPass = s.loop ? std::min(std::floor(end / length), firstPass + MaxPassesPerFrame) : 0.0;
        double pass = firstPass;
        for (int walked = 0; pass <= lastPass && walked <= MaxPassesPerFrame; ++walked) {
            for (const auto& e : s.events) {
                const double at = pass * length + e.time;
                // The start is excluded and the end included, so an event exactly on a frame
                // boundary is not raised by both frames. A fresh state also admits its start.
                const bool crossed = (at > start || (fresh && at == start)) && at <= end;
                if (!crossed) continue;
                // With the serial unchanged, the handler disabled the animator or had its object's
                // destruction requested, and the time of this event is kept. With a new serial,
                // _time already belongs to the new entry and must not be overwritten.
                if (!Raise(e.operation, serial)) {
                    // Stopped by a handler: resume after this event, if ever.
                    if (serial == _serial) _time = at;
                    return;
                }
            }
            // Above 2^53 adding 1 to a double may give the same value, which would repeat the same
            // pass.
            const double next = pass + 1.0;
            if (next == pass) break;
            pass = next;
        }
    }
    // Time moves to the end even when the pass limit cut the walk short, so skipped events are not
    // raised later.
    _time = end;
}

bool Animator::Raise(const std::string& operation, uint64_t serial) {
    bool handled = false;
    // By index: a handler may add components to the object.
    const auto& components = gameObject().Components();
    // The size is read again on each turn, so a component added at the end by a handler is offered
    // this event as well.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c))
            if (receiver->OnAnimationEvent(operation)) handled = true;
    }
    // Counted once per event, however many receivers declined it. The playback check comes after
    // the loop, so a handler that changes the state does not keep later receivers from hearing the
    // event.
    if (!handled) ++_unhandledEvents;
    return StillPlaying(serial);
}

}  // namespace engine
