#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorControllerAsset.h"
#include "engine/core/Component.h"

namespace engine {

// Plays an AnimatorControllerAsset: one state at a time (switches are
// instant, there is no cross-fade), advanced each frame by the frame's scaled
// time times the playback speed. Each frame it first takes at most one
// transition whose conditions hold, then advances the clip and raises the
// animation events that playback crosses, once per pass of a looping clip.
// A disabled animator is frozen: no time, no transitions, no events.
//
// Parameters are those the controller declares; naming one it does not
// declare, or of the other type, throws std::invalid_argument.
class Animator : public Component {
public:
    // Resets the parameters to their defaults and plays the default state
    // from its start. Throws std::invalid_argument for an inconsistent asset.
    void SetController(std::shared_ptr<const AnimatorControllerAsset> controller);
    const AnimatorControllerAsset* Controller() const { return _controller.get(); }

    void SetBool(std::string_view name, bool value);
    void SetBool(int32_t id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int32_t id) const;
    // A trigger stays set until a transition that tests it fires, or it is reset.
    void SetTrigger(std::string_view name);
    void SetTrigger(int32_t id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int32_t id);
    bool IsTriggerSet(std::string_view name) const;
    bool IsTriggerSet(int32_t id) const;

    // Multiplies the clip time; negative values count as 0.
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed > 0.f ? speed : 0.f; }

    // What to pose: the playing state, and its clip position.
    int CurrentState() const { return _state; }
    // Empty without a controller.
    const std::string& CurrentStateName() const;
    // Seconds of clip time since the state was entered.
    double StateTime() const { return _time; }
    // StateTime over the clip length: its whole part counts finished passes.
    float NormalizedTime() const;
    // The pose position in the clip, 0 to 1: the fraction of the pass for a
    // looping clip, held at 1 once a clip that does not loop has ended.
    float ClipPhase() const;

    // Events that no receiver of the object knew.
    int UnhandledEventCount() const { return _unhandledEvents; }

protected:
    void OnFrame() override;

private:
    int Parameter(std::string_view name, AnimatorControllerAsset::ParameterType type) const;
    int Parameter(int32_t id, AnimatorControllerAsset::ParameterType type) const;
    void TakeTransition();
    bool Holds(const AnimatorControllerAsset::Transition& transition) const;
    void Enter(int state);
    void Advance(double clipSeconds);
    // Calls the receivers; false when playback must stop for this frame.
    bool Raise(const std::string& operation, uint64_t serial);
    bool StillPlaying(uint64_t serial) const;

    // Designer-set.
    std::shared_ptr<const AnimatorControllerAsset> _controller;
    float _speed = 1.f;

    // Run-time state.
    std::vector<char> _values;
    std::vector<int32_t> _ids;
    int _state = -1;
    double _time = 0.0;
    // Just entered: an event at the very start of the clip still fires.
    bool _fresh = false;
    // Counts state entries and controller changes, so event dispatch can tell
    // that a handler replaced what was playing.
    uint64_t _serial = 0;
    int _unhandledEvents = 0;
};

}  // namespace engine
