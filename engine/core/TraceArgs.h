#pragma once
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;
class Transform;

using TraceArgList = nlohmann::json;

std::string TraceObjectName(const GameObject* object);
std::string TraceObjectName(const Component* component);
std::string TraceObjectName(const Transform* transform);

// How a callback argument appears in the trace: numbers and strings as they
// are, enums by name (an `EnumName(value)` found by lookup) or else by number,
// objects, components and transforms by their object's name.
template <class T>
nlohmann::json ToTraceArg(const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, float>) {
        // A float as the shortest decimal that reads back as it: 0.4, not 0.4000000059604645.
        char buf[32];
#if defined(__cpp_lib_to_chars)
        const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
        return std::strtod(std::string(buf, end).c_str(), nullptr);
#else
        // Libraries without floating-point to_chars (the WebAssembly one):
        // the fewest significant digits that read back as the same float.
        for (int digits = 1; digits <= std::numeric_limits<float>::max_digits10; ++digits) {
            std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
            if (std::strtof(buf, nullptr) == value) break;
        }
        return std::strtod(buf, nullptr);
#endif
    } else if constexpr (std::is_same_v<V, bool> || std::is_arithmetic_v<V>) {
        return value;
    } else if constexpr (std::is_enum_v<V>) {
        if constexpr (requires { EnumName(value); }) {
            return std::string(EnumName(value));
        } else {
            return static_cast<std::underlying_type_t<V>>(value);
        }
    } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_pointer_v<V>) {
        using P = std::remove_cv_t<std::remove_pointer_t<V>>;
        if constexpr (std::is_base_of_v<Component, P> || std::is_same_v<P, GameObject> || std::is_same_v<P, Transform>) {
            if (value == nullptr) return nullptr;
            if constexpr (std::is_same_v<P, GameObject> || std::is_same_v<P, Transform>) return TraceObjectName(value);
            else return TraceObjectName(static_cast<const Component*>(value));
        } else {
            return value == nullptr ? nlohmann::json(nullptr) : nlohmann::json("<ptr>");
        }
    } else if constexpr (requires { value.Get(); value.Token(); }) {
        return ToTraceArg(value.Get());
    } else if constexpr (std::is_base_of_v<Component, V> || std::is_same_v<V, GameObject>) {
        return ToTraceArg(&value);
    } else if constexpr (requires { nlohmann::json(value); }) {
        return nlohmann::json(value);
    } else {
        return "<value>";
    }
}

template <class... Args>
TraceArgList MakeTraceArgs(const Args&... args) {
    TraceArgList list = TraceArgList::array();
    (list.push_back(ToTraceArg(args)), ...);
    return list;
}

}  // namespace engine
