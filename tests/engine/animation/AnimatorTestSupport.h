/*
 * Supplies the animator tests with a component that logs the animation events it accepts, a
 * shortcut from JSON text to a controller, and a way to reduce a log to its operation names for
 * comparison.
 */
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerParser.h"
#include "engine/core/Context.h"

namespace animation_test {

struct Raised {
    std::string operation;
    double gameTime;
};

// Writes every event it knows into a shared log; `then` runs after each.
class EventRecorder : public engine::Component, public engine::AnimationEventReceiver {
public:
    // Keeps a reference to the log, which must outlive the component; several recorders may write
    // to one log.
    EventRecorder(std::vector<Raised>& log, std::vector<std::string> known) : _log(log), _known(std::move(known)) {}

    std::function<void(EventRecorder&, std::string_view)> then;

    bool OnAnimationEvent(std::string_view operation) override {
        bool knows = false;
        for (const auto& k : _known) knows = knows || k == operation;
        // False tells the animator that this receiver did not handle the event.
        if (!knows) return false;
        _log.push_back({std::string(operation), context().time().GameTime()});
        // Comes after the entry is logged, and no member is touched afterwards, because the
        // callback may destroy this component.
        if (then) then(*this, operation);
        return true;
    }

private:
    std::vector<Raised>& _log;
    std::vector<std::string> _known;
};

inline std::shared_ptr<const engine::AnimatorControllerAsset> Controller(const char* text) {
    return engine::ParseAnimatorController(nlohmann::json::parse(text));
}

inline std::vector<std::string> Operations(const std::vector<Raised>& log) {
    std::vector<std::string> out;
    for (const auto& r : log) out.push_back(r.operation);
    return out;
}

}  // namespace animation_test
