/*
 * Emits with a null object; without a current context or an enabled trace, nothing happens.
 */
#include "engine/services/ServiceTrace.h"

#include "engine/core/Context.h"

namespace engine {

void TraceServiceCall(std::string_view event, const nlohmann::json& args) {
    Context* context = Context::CurrentOrNull();
    if (context && context->trace().Enabled()) context->trace().Emit(event, nullptr, args);
}

}  // namespace engine
