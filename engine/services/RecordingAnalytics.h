/*
 * Collects analytics reports in a vector that grows with each Send call and is read back through
 * Reports().
 */
#pragma once
#include <string>
#include <vector>

#include "engine/services/Analytics.h"

namespace engine {

// Keeps the reports in memory, for tests.
class RecordingAnalytics : public Analytics {
public:
    struct Report {
        enum class Kind { LevelStarted, LevelFinished };
        Kind kind = Kind::LevelStarted;
        std::string label;
        // Level-finished reports only.
        bool completed = false;
        float score = 0.f;

        // Compares every field, the score by exact float equality, so a test can match a whole
        // report at once.
        bool operator==(const Report&) const = default;
    };

    const std::vector<Report>& Reports() const { return _reports; }

protected:
    void SendLevelStarted(const std::string& label) override;
    void SendLevelFinished(bool completed, float score, const std::string& label) override;

private:
    std::vector<Report> _reports;
};

}  // namespace engine
