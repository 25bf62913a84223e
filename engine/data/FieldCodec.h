/*
 * Turns JSON values from level data into typed C++ fields. The field's type selects a FieldCodec
 * specialisation at compile time, and a type without one does not compile. Each specialisation
 * pairs a phrase for error messages with a Decode that fills `out` or raises a LoadError through
 * the DecodeContext. Vectors and arrays pass their elements on to other codecs and lengthen the
 * path on the way, so an error names the exact item. References, templates and assets rely on the
 * context's id table and callbacks, which have to be set before such a field is read.
 */
#pragma once
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/data/DecodeContext.h"
#include "engine/di/Injector.h"

namespace engine::data {

// How a field of type T is read from level data. Every decoder checks the
// JSON type before it reads, so no input can make it throw anything but a
// LoadError.
template <class T, class Enable = void>
struct FieldCodec;

// Nothing is converted: 0, 1 and "true" are refused.
template <>
struct FieldCodec<bool> {
    static std::string Expected() { return "a boolean"; }
    static void Decode(const Json& j, bool& out, const std::string& path, DecodeContext& ctx) {
        if (!j.is_boolean()) ctx.Expected(path, Expected(), j);
        out = j.get<bool>();
    }
};

template <>
struct FieldCodec<int> {
    static std::string Expected() { return "a whole number"; }
    static void Decode(const Json& j, int& out, const std::string& path, DecodeContext& ctx) {
        // Unsigned goes first because the library's `is_number_integer` is true for unsigned
        // values too. Read as int64, 18446744073709551615 would become -1 and pass the range
        // check. A number written as 1.0 is a float to the parser and is refused.
        if (j.is_number_unsigned()) {
            const auto v = j.get<uint64_t>();
            if (v > static_cast<uint64_t>(INT32_MAX)) ctx.Expected(path, "a 32-bit whole number", j);
            out = static_cast<int>(v);
        } else if (j.is_number_integer()) {
            const auto v = j.get<int64_t>();
            if (v < INT32_MIN || v > INT32_MAX) ctx.Expected(path, "a 32-bit whole number", j);
            out = static_cast<int>(v);
        } else {
            ctx.Expected(path, Expected(), j);
        }
    }
};

template <>
struct FieldCodec<float> {
    static std::string Expected() { return "a number"; }
    static void Decode(const Json& j, float& out, const std::string& path, DecodeContext& ctx) {
        if (!j.is_number()) ctx.Expected(path, Expected(), j);
        const double v = j.get<double>();
        // Written as a negated range so that NaN, which fails both comparisons, is refused as
        // well. The bound lies just under the largest float, about 3.4e38, so the cast below
        // cannot overflow. Whole numbers are accepted: 5 gives 5.0f.
        if (!(v >= -3.0e38 && v <= 3.0e38)) ctx.Expected(path, "a finite number", j);
        out = static_cast<float>(v);
    }
};

template <>
struct FieldCodec<std::string> {
    static std::string Expected() { return "a string"; }
    static void Decode(const Json& j, std::string& out, const std::string& path, DecodeContext& ctx) {
        if (!j.is_string()) ctx.Expected(path, Expected(), j);
        out = j.get<std::string>();
    }
};

// `out` must point at N floats in a row. They are written as they are read: with N = 3, `[1, "a",
// 3]` fails at the path ending in `/1` after `out[0]` has already become 1.
template <int N>
void DecodeFloats(const Json& j, float* out, const std::string& path, DecodeContext& ctx) {
    const std::string expected = "an array of " + std::to_string(N) + " numbers";
    if (!j.is_array() || j.size() != N) ctx.Expected(path, expected, j);
    for (int i = 0; i < N; ++i) FieldCodec<float>::Decode(j[static_cast<size_t>(i)], out[i], JoinPath(path, static_cast<size_t>(i)), ctx);
}

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    static std::string Expected() { return "an array of " + std::to_string(N) + " numbers"; }
    static void Decode(const Json& j, glm::vec<N, float, glm::defaultp>& out, const std::string& path, DecodeContext& ctx) {
        DecodeFloats<N>(j, &out[0], path, ctx);
    }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<glm::quat> {
    static std::string Expected() { return "an array of 3 angles in degrees"; }
    static void Decode(const Json& j, glm::quat& out, const std::string& path, DecodeContext& ctx) {
        // The angles are gathered in a local first, so a bad third angle leaves `out` as it was.
        glm::vec3 e;
        DecodeFloats<3>(j, &e[0], path, ctx);
        out = EulerToQuat(e);
    }
};

// Enums are written by name; an enum takes part by offering
// `EnumEntries(E{})`, an array of {value, name} pairs found by lookup.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    // For CapsuleAxis this gives "one of X, Y, Z".
    static std::string Expected() {
        std::string names;
        for (const auto& [value, name] : EnumEntries(E{})) names += (names.empty() ? "" : ", ") + std::string(name);
        return "one of " + names;
    }
    static void Decode(const Json& j, E& out, const std::string& path, DecodeContext& ctx) {
        if (j.is_string()) {
            // The match is exact and case-sensitive: "Y" is found, "y" is not. Numbers are refused
            // even when they equal an enumerator's value.
            for (const auto& [value, name] : EnumEntries(E{})) {
                if (j.get<std::string>() == name) {
                    out = value;
                    return;
                }
            }
        }
        ctx.Expected(path, Expected(), j);
    }
};

// References to objects of the same file: {"ref": "<id>"}, or null. A
// reference to a component finds the first component of its type on the
// object with that id, or, with "component": "<type name>", the first one of
// exactly that registered type (an object may carry several of one base type).
template <class T>
struct FieldCodec<Ref<T>> {
    static std::string Expected() {
        if constexpr (std::is_same_v<T, GameObject>) return "a reference {\"ref\": \"<object id>\"} or null";
        else return "a reference {\"ref\": \"<object id>\"} (with \"component\": \"<type>\" to pick one) or null";
    }
    static void Decode(const Json& j, Ref<T>& out, const std::string& path, DecodeContext& ctx) {
        if (j.is_null()) {
            out = Ref<T>();
            return;
        }
        // `named` decides how many keys are allowed. For a GameObject it stays false, so a
        // "component" key makes two keys where one is allowed and is refused; so is a misspelled
        // key beside "ref".
        const bool named = !std::is_same_v<T, GameObject> && j.is_object() && j.contains("component");
        if (!j.is_object() || j.size() != (named ? 2u : 1u) || !j.contains("ref") || !j["ref"].is_string())
            ctx.Expected(path, Expected(), j);
        const std::string id = j["ref"].get<std::string>();
        // Without an id table the iterator is just a placeholder; the next line tests `ctx.ids`
        // first and so never compares it. Objects and their components must exist and be in the
        // table before references are decoded, or a reference to a later object in the file would
        // fail.
        auto it = ctx.ids ? ctx.ids->find(id) : decltype(ctx.ids->end()){};
        if (!ctx.ids || it == ctx.ids->end()) ctx.Fail(path, "no object with id " + Quoted(id) + " in " + ctx.idScope);
        if constexpr (std::is_same_v<T, GameObject>) {
            out = Ref<T>(it->second);
        } else if (named) {
            out = Ref<T>(Named(*it->second, id, j["component"], JoinPath(path, "component"), ctx));
        } else {
            T* found = it->second->template GetComponent<T>();
            if (!found)
                ctx.Fail(path, "object " + Quoted(id) + " has no " + di::ReadableTypeName(typeid(T)) + " component");
            out = Ref<T>(found);
        }
    }

private:
    static T* Named(GameObject& object, const std::string& id, const Json& j, const std::string& path, DecodeContext& ctx) {
        if (!j.is_string()) ctx.Expected(path, "a component type name", j);
        const std::string name = j.get<std::string>();
        // A context without a type finder gives the same "unknown component type" error as a name
        // that is not registered.
        const auto type = ctx.findComponentType ? ctx.findComponentType(name) : std::nullopt;
        if (!type) ctx.Fail(path, "unknown component type '" + name + "'");
        for (const auto& c : object.Components()) {
            const Component& component = *c;
            // Skips components of other types. The first exact match settles the result, as others
            // of that type would cast the same way. For a `Ref<Collider>` naming "BoxCollider", a
            // Rigidbody is passed over and the BoxCollider returned; naming "Rigidbody" finds one
            // but fails the cast and is reported.
            if (std::type_index(typeid(component)) != *type) continue;
            if (T* found = dynamic_cast<T*>(c.get())) return found;
            ctx.Fail(path, name + " is not a " + di::ReadableTypeName(typeid(T)));
        }
        ctx.Fail(path, "object '" + id + "' has no " + name + " component");
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string Expected() { return "an array"; }
    static void Decode(const Json& j, std::vector<T>& out, const std::string& path, DecodeContext& ctx) {
        if (!j.is_array()) ctx.Expected(path, "an array of " + FieldCodec<T>::Expected(), j);
        // Elements are default-constructed up front and decoded into a local list, so one bad item
        // leaves `out` untouched. Success replaces the old contents instead of adding to them, and
        // `[]` empties the field.
        std::vector<T> values(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Decode(j[i], values[i], JoinPath(path, i), ctx);
        out = std::move(values);
    }
};

// Templates: {"template": "<name>"} for data/prefabs/<name>.json, or null.
// The template's root must carry a T (any object will do for GameObject).
template <class T>
struct FieldCodec<Template<T>> {
    static std::string Expected() { return "a template {\"template\": \"<name>\"} or null"; }
    // Null means that no component is asked of the root. Otherwise there is one static object per
    // T, and its address must stay the same between calls because DataLoader's set of checked
    // roots uses it as part of the key. The dynamic_cast also accepts components derived from T.
    static const TemplateRoot* Root() {
        if constexpr (std::is_same_v<T, GameObject>) {
            return nullptr;
        } else {
            static const TemplateRoot root{&typeid(T), [](const Component& c) {
                                               return dynamic_cast<const T*>(&c) != nullptr;
                                           }};
            return &root;
        }
    }
    static void Decode(const Json& j, Template<T>& out, const std::string& path, DecodeContext& ctx) {
        if (j.is_null()) {
            out = Template<T>();
            return;
        }
        if (!j.is_object() || j.size() != 1 || !j.contains("template") || !j["template"].is_string())
            ctx.Expected(path, Expected(), j);
        if (!ctx.findTemplate) ctx.Fail(path, "templates cannot be referenced here");
        // The path passed along is that of the referring field, so a missing or unsuitable
        // template can be reported where it was asked for.
        out = Template<T>(ctx.findTemplate(j["template"].get<std::string>(), path, Root()));
    }
};

// Assets: {"asset": "<name>"} for data/assets/<name>.json, or null; one
// shared object per asset.
template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    static std::string Expected() { return "an asset {\"asset\": \"<name>\"} or null"; }
    static void Decode(const Json& j, std::shared_ptr<T>& out, const std::string& path, DecodeContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_object() || j.size() != 1 || !j.contains("asset") || !j["asset"].is_string())
            ctx.Expected(path, Expected(), j);
        if (!ctx.findAsset) ctx.Fail(path, "assets cannot be referenced here");
        // This cast from `shared_ptr<void>` checks nothing at run time. It is valid only if
        // `findAsset` returns an object of the very type passed as `typeid(T)`, so any replacement
        // for that callback must compare types itself.
        out = std::static_pointer_cast<T>(ctx.findAsset(j["asset"].get<std::string>(), typeid(T), path));
    }
};

}  // namespace engine::data
