#pragma once
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

// Traces a platform service's call (no object) when there is a current
// context with its trace open: every backend of a service traces alike.
void TraceServiceCall(std::string_view event, const nlohmann::json& args = nlohmann::json::array());

}  // namespace engine
