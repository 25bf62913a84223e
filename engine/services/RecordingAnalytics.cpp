/*
 * Appends one report per call, in call order; a level-started report carries false and 0 in the
 * level-finished fields.
 */
#include "engine/services/RecordingAnalytics.h"

namespace engine {

void RecordingAnalytics::SendLevelStarted(const std::string& label) {
    _reports.push_back({Report::Kind::LevelStarted, label, false, 0.f});
}

void RecordingAnalytics::SendLevelFinished(bool completed, float score, const std::string& label) {
    _reports.push_back({Report::Kind::LevelFinished, label, completed, score});
}

}  // namespace engine
