/*
 * Turns enable and disable requests into lifecycle hooks, and forwards routine calls to the
 * context reached through the owning object. _enabled holds the requested setting, while
 * _enabledState records that OnEnable has been entered without a later OnDisable.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Context.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }
Context& Component::context() const { return _gameObject->context(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Without an awake object and a live component, only the flag changes and no hook runs.
    if (!_gameObject || !_gameObject->Awake() || !_life->alive) return;
    if (enabled) {
        if (_created && !_enabledState && _gameObject->ActiveInHierarchy()) RunEnable();
    } else if (_enabledState) {
        RunDisable();
    }
}

std::string_view Component::TypeName() const {
    static std::unordered_map<std::type_index, std::string> names;
    // Keyed by dynamic type; entries are never erased, so returned views stay valid.
    const std::type_index key(typeid(*this));
    auto it = names.find(key);
    if (it == names.end()) {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
        std::string full = (status == 0 && demangled) ? demangled : typeid(*this).name();
        std::free(demangled);
        // Keeps the part after the last "::", so "engine::Door" gives "Door".
        const size_t cut = full.rfind("::");
        it = names.emplace(key, cut == std::string::npos ? full : full.substr(cut + 2)).first;
    }
    return it->second;
}

void Component::StartRoutine(const Routine& routine) { context().StartRoutine(*this, routine); }
void Component::StopRoutine(const Routine& routine) { context().StopRoutine(routine); }
void Component::StopAllRoutines() { context().StopRoutinesOf(*this); }

void Component::RunCreate() {
    _created = true;
    OnCreate();
}

void Component::RunEnable() {
    _enabledState = true;
    OnEnable();
}

void Component::RunDisable() {
    // Cleared before the hook, so SetEnabled(false) called inside OnDisable cannot run it twice.
    _enabledState = false;
    OnDisable();
}

}  // namespace engine
