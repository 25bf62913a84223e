/*
 * Recorders built on the same vector append to it in call order, so one log shows how the steps of
 * several components interleave.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Context.h"

namespace testing_support {

// Writes "<label>.<Step>" into a shared log for every lifecycle step.
class StepRecorder : public engine::Component {
public:
    StepRecorder(std::vector<std::string>& log, std::string label) : _log(log), _label(std::move(label)) {}

    int frames = 0;
    int physicsSteps = 0;

protected:
    void OnCreate() override { Add("Create"); }
    void OnEnable() override { Add("Enable"); }
    void OnDisable() override { Add("Disable"); }
    void OnFirstFrame() override { Add("FirstFrame"); }
    void OnFrame() override {
        ++frames;
        Add("Frame");
    }
    // Only counted: physics steps add no entry to the log, unlike frames, which do both.
    void OnPhysicsStep() override { ++physicsSteps; }
    void OnDestroy() override { Add("Destroy"); }

private:
    void Add(const char* step) { _log.push_back(_label + "." + step); }
    // Held by reference, so the vector must outlive every hook call, OnDestroy included.
    std::vector<std::string>& _log;
    std::string _label;
};

}  // namespace testing_support
