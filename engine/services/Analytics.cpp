#include "engine/services/Analytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"

namespace engine {

namespace {
void TraceReport(const char* event, const nlohmann::json& args) {
    Context* context = Context::CurrentOrNull();
    if (context && context->trace().Enabled()) context->trace().Emit(event, nullptr, args);
}
}  // namespace

void Analytics::LevelStarted(const std::string& label) {
    SendLevelStarted(label);
    TraceReport("Analytics.LevelStarted", nlohmann::json::array({label}));
}

void Analytics::LevelFinished(bool completed, float score, const std::string& label) {
    SendLevelFinished(completed, score, label);
    TraceReport("Analytics.LevelFinished", nlohmann::json::array({completed, score, label}));
}

}  // namespace engine
