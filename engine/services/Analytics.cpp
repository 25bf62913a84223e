/*
 * Each report goes to the backend's virtual send first and is traced afterwards, so a send that
 * throws leaves no trace entry for that report.
 */
#include "engine/services/Analytics.h"

#include <nlohmann/json.hpp>

#include "engine/services/ServiceTrace.h"

namespace engine {

void Analytics::LevelStarted(const std::string& label) {
    SendLevelStarted(label);
    TraceServiceCall("Analytics.LevelStarted", nlohmann::json::array({label}));
}

void Analytics::LevelFinished(bool completed, float score, const std::string& label) {
    SendLevelFinished(completed, score, label);
    TraceServiceCall("Analytics.LevelFinished", nlohmann::json::array({completed, score, label}));
}

}  // namespace engine
