#pragma once
#include <nlohmann/json.hpp>
#include <ostream>
#include <string_view>

namespace engine {

class GameObject;
class Time;

// The run's trace: one JSON object per line for every named callback raise,
// every event-bus raise and a few engine events. Off by default; when off, a
// raise pays one branch.
class Trace {
public:
    bool Enabled() const { return _out != nullptr; }
    // The stream must outlive the trace or be detached with Close().
    void Open(std::ostream& out) { _out = &out; }
    void Close() { _out = nullptr; }

    // "obj" is the object's name.
    void Emit(std::string_view event, const GameObject* object, const nlohmann::json& args);
    // "obj" is `label` (a component's type, say) and "id" the object's id.
    void Emit(std::string_view event, std::string_view label, const GameObject* object, const nlohmann::json& args);

private:
    friend class Context;
    void Attach(const Time& time) { _time = &time; }
    void Write(std::string_view event, const std::string* label, const GameObject* object, const nlohmann::json& args);

    std::ostream* _out = nullptr;
    const Time* _time = nullptr;
};

}  // namespace engine
