#pragma once
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimatorControllerAsset.h"

namespace engine {

// Reads an animator controller from level data:
//
//   {
//     "parameters": [{"name": "move", "type": "bool", "default": false},
//                    {"name": "die", "type": "trigger"}],
//     "defaultState": "Walk",                        (default: the first state)
//     "states": [{"name": "Attack", "length": 1.2, "loop": true,
//                 "events": [{"time": 0.6, "operation": "Attack"}]}],
//     "transitions": [{"from": "Walk", "to": "Attack",
//                      "conditions": [{"parameter": "attack", "equals": true}]},
//                     {"from": "*", "to": "Die", "conditions": [{"parameter": "die"}]},
//                     {"from": "Hit", "to": "Walk", "exitTime": 1}]
//   }
//
// An event time is in seconds ("time") or a fraction of the clip
// ("normalizedTime"). A bool condition states the value it tests ("equals"),
// a trigger condition does not. "from": "*" is any state; a transition from
// any state may add "canTransitionToSelf": true. Keys left out take their
// defaults (no parameters, "loop": false, no events, no transitions).
//
// Throws std::invalid_argument whose message names the JSON path of the
// fault and what was expected there.
std::shared_ptr<const AnimatorControllerAsset> ParseAnimatorController(const nlohmann::json& json);

}  // namespace engine
