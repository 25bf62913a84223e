#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine::data {

// A template of copied objects (an arrow, an enemy, a coin) as read from
// data/prefabs/: copies are built from it on demand.
struct TemplateData {
    std::string name;
    std::string file;
    nlohmann::json root;
};

// A designer-set reference to a template whose root carries a T (or, for
// GameObject, any template).
template <class T>
class Template {
public:
    Template() = default;
    explicit Template(std::shared_ptr<const TemplateData> data) : _data(std::move(data)) {}

    explicit operator bool() const { return _data != nullptr; }
    const std::string& Name() const {
        static const std::string none;
        return _data ? _data->name : none;
    }
    const std::shared_ptr<const TemplateData>& Data() const { return _data; }
    bool operator==(const Template& other) const { return _data == other._data; }

private:
    std::shared_ptr<const TemplateData> _data;
};

}  // namespace engine::data
