#pragma once
#include <string>

namespace engine {

// Reports of the start and the end of each level to an analytics back end.
// Every report is traced as "Analytics.LevelStarted" [label] or
// "Analytics.LevelFinished" [completed, score, label] whatever the backend.
class Analytics {
public:
    virtual ~Analytics() = default;

    void LevelStarted(const std::string& label);
    void LevelFinished(bool completed, float score, const std::string& label);

protected:
    virtual void SendLevelStarted(const std::string& label) = 0;
    virtual void SendLevelFinished(bool completed, float score, const std::string& label) = 0;
};

}  // namespace engine
