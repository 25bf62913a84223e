/*
 * Writes each trace event as one JSON object on its own line. A callback raise comes in through
 * TraceCallback, which picks the context and builds the event name, then passes to Emit. Both Emit
 * overloads settle the label and end in Write, which stamps the line from the attached clock, or
 * with zeros when there is none. Without an open stream, they return before formatting anything.
 */
#include "engine/core/Trace.h"

#include <cstdio>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Context.h"

namespace engine {

namespace {
std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", s);
    return buf;
}
}  // namespace

void Trace::Emit(std::string_view event, const GameObject* object, const nlohmann::json& args) {
    if (!_out) return;
    // With no object, both "obj" and "id" are written as null.
    if (!object) return Write(event, nullptr, nullptr, args);
    const std::string name = object->Name();
    Write(event, &name, object, args);
}

void Trace::Emit(std::string_view event, std::string_view label, const GameObject* object, const nlohmann::json& args) {
    if (!_out) return;
    const std::string name(label);
    Write(event, &name, object, args);
}

void Trace::Write(std::string_view event, const std::string* label, const GameObject* object,
                  const nlohmann::json& args) {
    std::string line;
    line.reserve(128);
    line += "{\"f\":";
    line += std::to_string(_time ? _time->FrameCount() : 0);
    line += ",\"t\":" + Seconds(_time ? _time->GameTime() : 0.0);
    line += ",\"rt\":" + Seconds(_time ? _time->UnscaledTime() : 0.0);
    line += ",\"ev\":" + nlohmann::json(std::string(event)).dump();
    line += ",\"obj\":";
    // The replace handler substitutes invalid UTF-8 in a name; by default dump would throw on it.
    line += label ? nlohmann::json(*label).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : "null";
    line += ",\"id\":";
    line += object ? std::to_string(object->Id()) : "null";
    line += ",\"args\":";
    // Arguments that are not an array are written as [], so "args" is an array on every line.
    line += (args.is_array() ? args : nlohmann::json::array()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    line += "}\n";
    *_out << line;
}

std::string TraceObjectName(const GameObject* object) { return object ? object->Name() : std::string(); }
std::string TraceObjectName(const Transform* transform) { return transform ? transform->gameObject().Name() : std::string(); }
// A destroyed component yields an empty name, without its object being reached.
std::string TraceObjectName(const Component* component) {
    return component && !component->Destroyed() ? component->gameObject().Name() : std::string();
}

namespace detail {
namespace {
// The context the raising component lives in, even when another is current.
Context* ContextOf(const Component* owner) {
    // An unattached or destroyed owner cannot supply a context, so the current one is used, which
    // may be null.
    if (owner && owner->Attached() && !owner->Destroyed()) return &owner->context();
    return Context::CurrentOrNull();
}
}  // namespace

bool TraceEnabled(const Component* owner) {
    Context* c = ContextOf(owner);
    return c && c->trace().Enabled();
}

void TraceCallback(const Component* owner, const char* name, TraceArgList&& args) {
    Context* c = ContextOf(owner);
    if (!c || !c->trace().Enabled()) return;
    // An owner whose TypeName is "Door" raising "Opened" gives "Door.Opened"; without an owner the
    // bare name is used.
    std::string ev = owner ? std::string(owner->TypeName()) + "." + name : std::string(name);
    c->trace().Emit(ev, owner && owner->Attached() ? &owner->gameObject() : nullptr, args);
}
}  // namespace detail

}  // namespace engine
