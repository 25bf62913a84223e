#pragma once
#include <string_view>

namespace engine {

// Implemented by components that answer animation events. The Animator calls
// it on every enabled component of its own object that implements it.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    // Returns whether this receiver knows the operation.
    virtual bool OnAnimationEvent(std::string_view operation) = 0;
};

}  // namespace engine
