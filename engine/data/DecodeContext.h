#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/ShownText.h"
#include "engine/data/LoadError.h"
#include "engine/data/Template.h"

namespace engine {
class Component;
class GameObject;
}

namespace engine::data {

using Json = nlohmann::json;

// What a reference asks of the root object of a template: a component of
// one type (a Template<Arrow> field asks for an Arrow).
struct TemplateRoot {
    const std::type_info* type;
    bool (*has)(const Component&);
};

// What a field decoder needs while one file is read: where it is (for error
// messages), the objects of the file by id, and where templates and assets
// come from.
struct DecodeContext {
    std::string file;
    const std::unordered_map<std::string, GameObject*>* ids = nullptr;
    // What the ids cover, as messages say it: a file, or a scene with its includes.
    std::string idScope = "this file";
    // The layer names of the build list.
    const std::map<std::string, int>* layers = nullptr;
    std::function<std::shared_ptr<const TemplateData>(const std::string& name, const std::string& path,
                                                      const TemplateRoot* root)>
        findTemplate;
    std::function<std::shared_ptr<void>(const std::string& name, const std::type_info& type, const std::string& path)>
        findAsset;
    // The C++ type of a registered component type name, for references that
    // pick one of several components on an object.
    std::function<std::optional<std::type_index>(const std::string& typeName)> findComponentType;

    [[noreturn]] void Fail(const std::string& path, const std::string& message) const { throw LoadError(file, path, message); }

    [[noreturn]] void Expected(const std::string& path, const std::string& expected, const Json& got) const {
        Fail(path, "expected " + expected + ", found " + Describe(got));
    }

    // An array or object is told by its size only: printing it would recurse
    // as deep as it nests. A string is shown cut short.
    static std::string Describe(const Json& value) {
        if (value.is_string()) return "string \"" + ShownText(value.get_ref<const std::string&>()) + "\"";
        if (value.is_array() || value.is_object()) {
            const size_t n = value.size();
            const char* unit = value.is_array() ? " item" : " key";
            if (n == 0) return std::string("empty ") + value.type_name();
            return std::string(value.type_name()) + " of " + std::to_string(n) + unit + (n == 1 ? "" : "s");
        }
        std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
        if (text.size() > 40) text = text.substr(0, 37) + "...";
        return std::string(value.type_name()) + " " + text;
    }
};

// Data text in a message: quoted, escaped and cut short.
inline std::string Quoted(std::string_view text) {
    std::string quoted(1, '\'');
    quoted += ShownText(text);
    quoted += '\'';
    return quoted;
}

// Appends a key or an index to a JSON pointer, escaping as RFC 6901 asks.
std::string JoinPath(const std::string& path, const std::string& key);
std::string JoinPath(const std::string& path, size_t index);

}  // namespace engine::data
