#include "engine/data/DataLoader.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/di/Installer.h"

namespace engine::data {

namespace {

constexpr int MaxHierarchyDepth = 64;
// Printing, copying or comparing a value recurses as deep as it nests, so a
// file may nest only this deep; a hierarchy of MaxHierarchyDepth takes about
// twice as many levels.
constexpr int MaxJsonDepth = 256;

// Line and column of the first array or object that opens past `limit`
// levels.
std::string PlaceTooDeep(const std::string& text, int limit) {
    int depth = 0, line = 1, column = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        ++column;
        if (c == '\n') {
            ++line;
            column = 0;
        } else if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

struct PendingComponent {
    Component* component;
    const ComponentType* type;
    const Json* json;
    std::string path;
};

// Builds the objects of one file, dormant, in four passes: objects and
// components; then fields (references need every object of the file); then
// lists filled from children and the companion checks; then the types' own
// checks, which may read any of it.
class TreeBuilder {
public:
    TreeBuilder(Context& context, DataLoader& loader, std::string file)
        : _context(context), _loader(loader), _file(std::move(file)) {
        _decode.file = _file;
        _decode.ids = &_ids;
        _decode.layers = &_loader.Layers();
        _decode.findTemplate = [this](const std::string& name, const std::string& path) {
            return _loader.FindTemplate(name, _file, path);
        };
        _decode.findAsset = [this](const std::string& name, const std::type_info& type, const std::string& path) {
            return _loader.FindAsset(name, type, _file, path);
        };
        _decode.findComponentType = [this](const std::string& name) -> std::optional<std::type_index> {
            const ComponentType* type = _loader.Registry().Find(name);
            if (!type) return std::nullopt;
            return type->type;
        };
    }

    GameObject& Object(const Json& j, const std::string& path, Transform* parent, int depth) {
        if (!j.is_object()) _decode.Expected(path, "an object", j);
        if (depth > MaxHierarchyDepth) _decode.Fail(path, "hierarchy deeper than 64 levels");
        static const std::set<std::string> keys{"id", "name", "active", "layer", "position", "rotation", "scale",
                                                "components", "children"};
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!keys.count(it.key()))
                _decode.Fail(JoinPath(path, it.key()), "unknown key '" + it.key() +
                                                           "' (an object has id, name, active, layer, position, "
                                                           "rotation, scale, components, children)");

        std::string name = "Object";
        if (j.contains("name")) FieldCodec<std::string>::Decode(j["name"], name, JoinPath(path, "name"), _decode);
        GameObject& o = _context.CreateDormantObject(name, parent);
        if (!parent) _roots.push_back(&o);

        if (j.contains("id")) {
            std::string id;
            FieldCodec<std::string>::Decode(j["id"], id, JoinPath(path, "id"), _decode);
            if (id.empty()) _decode.Fail(JoinPath(path, "id"), "expected a non-empty id");
            if (!_ids.emplace(id, &o).second) _decode.Fail(JoinPath(path, "id"), "id '" + id + "' is used twice in this file");
        }
        if (j.contains("active")) {
            bool active = true;
            FieldCodec<bool>::Decode(j["active"], active, JoinPath(path, "active"), _decode);
            o.SetActive(active);
        }
        if (j.contains("layer")) o.SetLayer(Layer(j["layer"], JoinPath(path, "layer")));
        glm::vec3 v;
        if (j.contains("position")) {
            FieldCodec<glm::vec3>::Decode(j["position"], v, JoinPath(path, "position"), _decode);
            o.transform().SetLocalPosition(v);
        }
        if (j.contains("rotation")) {
            glm::quat q;
            FieldCodec<glm::quat>::Decode(j["rotation"], q, JoinPath(path, "rotation"), _decode);
            o.transform().SetLocalRotation(q);
        }
        if (j.contains("scale")) {
            FieldCodec<glm::vec3>::Decode(j["scale"], v, JoinPath(path, "scale"), _decode);
            o.transform().SetLocalScale(v);
        }
        if (j.contains("components")) {
            const Json& list = j["components"];
            const std::string listPath = JoinPath(path, "components");
            if (!list.is_array()) _decode.Expected(listPath, "an array of components", list);
            for (size_t i = 0; i < list.size(); ++i) AddComponent(o, list[i], JoinPath(listPath, i));
        }
        if (j.contains("children")) {
            const Json& list = j["children"];
            const std::string listPath = JoinPath(path, "children");
            if (!list.is_array()) _decode.Expected(listPath, "an array of objects", list);
            for (size_t i = 0; i < list.size(); ++i) Object(list[i], JoinPath(listPath, i), &o.transform(), depth + 1);
        }
        return o;
    }

    void Finish() {
        for (const auto& p : _pending) {
            void* target = p.type->target(*p.component);
            for (auto it = p.json->begin(); it != p.json->end(); ++it) {
                const std::string& key = it.key();
                if (key == "type") continue;
                const std::string fieldPath = JoinPath(p.path, key);
                if (key == "enabled") {
                    bool enabled = true;
                    FieldCodec<bool>::Decode(it.value(), enabled, fieldPath, _decode);
                    p.component->SetEnabled(enabled);
                    continue;
                }
                const FieldInfo* field = p.type->FindField(key);
                if (!field) _decode.Fail(fieldPath, "unknown field '" + key + "' of " + p.type->name + KnownFields(*p.type));
                field->apply(target, it.value(), fieldPath, _decode);
            }
        }
        for (const auto& p : _pending) {
            for (const auto& list : p.type->childLists) list.fillIfEmpty(p.type->target(*p.component), p.component->gameObject());
            for (const auto& [name, has] : p.type->companions)
                if (!has(p.component->gameObject()))
                    _decode.Fail(p.path, p.type->name + " requires a " + name + " on the same object '" +
                                             p.component->gameObject().Name() + "'");
        }
        for (const auto& p : _pending) {
            for (const auto& check : p.type->checks) {
                const std::string problem = check.problem(p.type->target(*p.component));
                if (!problem.empty()) _decode.Fail(JoinPath(p.path, check.field), problem);
            }
        }
    }

    // Calls every `Constructor`; a missing binding fails the whole file.
    void Inject(const di::Container& container, const di::InjectArgs& args) {
        for (const auto& p : _pending) {
            if (!p.type->inject) continue;
            try {
                p.type->inject(*p.component, container, args);
            } catch (const di::BindingError& e) {
                _decode.Fail(p.path, e.what());
            }
        }
    }

    void InstallBindings(di::Container& container) {
        for (const auto& p : _pending)
            if (auto* installer = dynamic_cast<di::Installer*>(p.component)) installer->InstallBindings(container);
    }

    void Discard() {
        for (GameObject* root : _roots) _context.DiscardDormant(*root);
        _roots.clear();
    }

    const std::vector<GameObject*>& Roots() const { return _roots; }

private:
    int Layer(const Json& j, const std::string& path) {
        if (j.is_string()) {
            const auto& layers = _loader.Layers();
            auto it = layers.find(j.get<std::string>());
            if (it != layers.end()) return it->second;
            std::string names;
            for (const auto& [n, i] : layers) names += (names.empty() ? "" : ", ") + n;
            _decode.Fail(path, "unknown layer '" + j.get<std::string>() + "' (layers: " + names + ")");
        }
        int layer = 0;
        FieldCodec<int>::Decode(j, layer, path, _decode);
        if (layer < 0 || layer > 31) _decode.Expected(path, "a layer name or a number from 0 to 31", j);
        return layer;
    }

    void AddComponent(GameObject& o, const Json& j, const std::string& path) {
        if (!j.is_object()) _decode.Expected(path, "a component object with a \"type\"", j);
        if (!j.contains("type") || !j["type"].is_string())
            _decode.Fail(JoinPath(path, "type"), "expected the component's type name as a string");
        const std::string typeName = j["type"].get<std::string>();
        const ComponentType* type = _loader.Registry().Find(typeName);
        if (!type) _decode.Fail(JoinPath(path, "type"), "unknown component type '" + typeName + "'");
        if (!type->make) _decode.Fail(JoinPath(path, "type"), "component type '" + typeName + "' cannot be made from data");
        Component& c = o.AddComponent(type->make());
        _pending.push_back({&c, type, &j, path});
    }

    static std::string KnownFields(const ComponentType& type) {
        if (type.fields.empty()) return " (it has no designer fields)";
        std::string names;
        for (const auto& f : type.fields) names += (names.empty() ? "" : ", ") + f.name;
        return " (fields: " + names + ")";
    }

    Context& _context;
    DataLoader& _loader;
    std::string _file;
    DecodeContext _decode;
    std::unordered_map<std::string, GameObject*> _ids;
    std::vector<PendingComponent> _pending;
    std::vector<GameObject*> _roots;
};

}  // namespace

bool IsSafeDataName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') return false;
    char previous = '/';
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '/';
        if (!ok || (c == '/' && previous == '/')) return false;
        previous = c;
    }
    return true;
}

DataLoader::DataLoader(std::filesystem::path dataDir, const TypeRegistry& registry)
    : _dataDir(std::move(dataDir)), _registry(registry) {}

Json DataLoader::ReadJson(const std::filesystem::path& file, const std::string& shownName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(shownName, "", "cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    const Json::parser_callback_t limitDepth = [&](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= MaxJsonDepth)
            throw LoadError(shownName, "", "arrays and objects nested deeper than " + std::to_string(MaxJsonDepth) +
                                               " levels at " + PlaceTooDeep(content, MaxJsonDepth));
        return true;
    };
    try {
        return Json::parse(content, limitDepth);
    } catch (const Json::parse_error& e) {
        throw LoadError(shownName, "", std::string("not valid JSON: ") + e.what());
    }
}

void DataLoader::LoadBuildList(Context& context) {
    const std::string shown = (_dataDir / "scenes" / "build.json").string();
    const Json j = ReadJson(_dataDir / "scenes" / "build.json", shown);
    DecodeContext ctx;
    ctx.file = shown;
    if (!j.is_object()) ctx.Expected("", "an object with \"layers\" and \"scenes\"", j);
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "layers" && it.key() != "scenes") ctx.Fail(JoinPath("", it.key()), "unknown key '" + it.key() + "'");

    std::map<std::string, int> layers{{"Default", 0}};
    if (j.contains("layers")) {
        const Json& l = j["layers"];
        if (!l.is_object()) ctx.Expected("/layers", "an object of layer names to numbers 0 to 31", l);
        for (auto it = l.begin(); it != l.end(); ++it) {
            int index = 0;
            FieldCodec<int>::Decode(it.value(), index, JoinPath("/layers", it.key()), ctx);
            if (index < 0 || index > 31) ctx.Expected(JoinPath("/layers", it.key()), "a number from 0 to 31", it.value());
            layers[it.key()] = index;
        }
    }
    if (!j.contains("scenes") || !j["scenes"].is_array() || j["scenes"].empty())
        ctx.Fail("/scenes", "expected a non-empty array of scene file names");
    std::vector<std::string> files;
    for (size_t i = 0; i < j["scenes"].size(); ++i) {
        const Json& s = j["scenes"][i];
        const std::string path = JoinPath("/scenes", i);
        if (!s.is_string()) ctx.Expected(path, "a scene file name such as \"Level1.json\"", s);
        std::string file = s.get<std::string>();
        const bool json = file.size() > 5 && file.ends_with(".json");
        if (!json || !IsSafeDataName(file.substr(0, file.size() - 5)))
            ctx.Fail(path, "expected a scene file name of letters, digits, '_' and '-' ending in .json, found '" + file + "'");
        files.push_back(file);
    }
    _layers = std::move(layers);
    _sceneFiles = files;

    std::vector<SceneDefinition> list;
    for (const std::string& file : files) {
        list.push_back({file.substr(0, file.size() - 5), [this, file](Context& c) { BuildScene(c, file); }});
    }
    context.SetBuildList(std::move(list));
}

void DataLoader::BuildScene(Context& context, const std::string& sceneFile, bool awaken) {
    const std::string shown = (_dataDir / "scenes" / sceneFile).string();
    const Json j = ReadJson(_dataDir / "scenes" / sceneFile, shown);
    TreeBuilder builder(context, *this, shown);
    auto& container = context.services().Provide(std::make_unique<di::Container>());
    try {
        DecodeContext ctx;
        ctx.file = shown;
        if (!j.is_object()) ctx.Expected("", "an object with \"objects\"", j);
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "objects") ctx.Fail(JoinPath("", it.key()), "unknown key '" + it.key() + "' (a scene has objects)");
        if (!j.contains("objects") || !j["objects"].is_array()) ctx.Fail("/objects", "expected an array of objects");
        const Json& objects = j["objects"];
        for (size_t i = 0; i < objects.size(); ++i) builder.Object(objects[i], JoinPath("/objects", i), nullptr, 0);
        builder.Finish();
        builder.InstallBindings(container);
        builder.Inject(container, {});
    } catch (...) {
        builder.Discard();
        throw;
    }
    if (!awaken) {
        builder.Discard();
        return;
    }
    context.Awaken(builder.Roots());
}

GameObject& DataLoader::BuildCopy(Context& context, const TemplateData& data, const di::InjectArgs& args) {
    TreeBuilder builder(context, *this, data.file);
    try {
        builder.Object(data.root, "", nullptr, 0);
        builder.Finish();
        di::Container empty;
        const di::Container* container = context.services().Find<di::Container>();
        builder.Inject(container ? *container : empty, args);
    } catch (...) {
        builder.Discard();
        throw;
    }
    return *builder.Roots().front();
}

std::shared_ptr<const TemplateData> DataLoader::FindTemplate(const std::string& name, const std::string& file,
                                                             const std::string& path) {
    if (!IsSafeDataName(name))
        throw LoadError(file, path, "template name '" + name + "' must be letters, digits, '_', '-' and '/'");
    auto it = _templates.find(name);
    if (it != _templates.end()) return it->second;
    const std::string shown = (_dataDir / "prefabs" / (name + ".json")).string();
    if (!std::filesystem::exists(_dataDir / "prefabs" / (name + ".json")))
        throw LoadError(file, path, "no template '" + name + "' (" + shown + " does not exist)");
    auto data = std::make_shared<TemplateData>();
    data->name = name;
    data->file = shown;
    data->root = ReadJson(_dataDir / "prefabs" / (name + ".json"), shown);
    _templates[name] = data;
    // Check it once by building a copy that never wakes; a template that
    // refers to itself is checked only once.
    if (_validating.insert(name).second) {
        try {
            Context& context = Context::Current();
            TreeBuilder builder(context, *this, shown);
            try {
                builder.Object(data->root, "", nullptr, 0);
                builder.Finish();
            } catch (...) {
                builder.Discard();
                throw;
            }
            builder.Discard();
        } catch (...) {
            _templates.erase(name);
            _validating.erase(name);
            throw;
        }
    }
    return data;
}

std::shared_ptr<void> DataLoader::FindAsset(const std::string& name, const std::type_info& type, const std::string& file,
                                            const std::string& path) {
    if (!IsSafeDataName(name))
        throw LoadError(file, path, "asset name '" + name + "' must be letters, digits, '_', '-' and '/'");
    auto it = _assets.find(name);
    if (it == _assets.end()) {
        // An asset is kept only once it is built, so one that reaches itself
        // through its fields would be read forever.
        if (!_readingAssets.insert(name).second)
            throw LoadError(file, path, "asset '" + name + "' refers back to itself through its fields");
        struct Reading {
            std::set<std::string>& set;
            const std::string& name;
            ~Reading() { set.erase(name); }
        } reading{_readingAssets, name};
        const std::filesystem::path disk = _dataDir / "assets" / (name + ".json");
        const std::string shown = disk.string();
        if (!std::filesystem::exists(disk)) throw LoadError(file, path, "no asset '" + name + "' (" + shown + " does not exist)");
        const Json j = ReadJson(disk, shown);
        DecodeContext ctx;
        ctx.file = shown;
        ctx.findTemplate = [this, shown](const std::string& n, const std::string& p) { return FindTemplate(n, shown, p); };
        ctx.findAsset = [this, shown](const std::string& n, const std::type_info& t, const std::string& p) {
            return FindAsset(n, t, shown, p);
        };
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
            ctx.Fail("/type", "expected an object whose \"type\" names the asset type");
        const AssetType* assetType = _registry.FindAsset(j["type"].get<std::string>());
        if (!assetType) ctx.Fail("/type", "unknown asset type '" + j["type"].get<std::string>() + "'");
        std::shared_ptr<void> object = assetType->parse(j, "", ctx);
        it = _assets.emplace(name, std::make_pair(assetType->name, std::move(object))).first;
    }
    const AssetType* assetType = _registry.FindAsset(it->second.first);
    auto cast = assetType->casts.find(std::type_index(type));
    if (cast == assetType->casts.end())
        throw LoadError(file, path, "asset '" + name + "' is a " + assetType->name + ", not a " + di::ReadableTypeName(type));
    return cast->second(it->second.second);
}

void DataLoader::ValidateAll() {
    // Each scene in a context of its own, so that nothing of one check is
    // seen by the next or by the run; templates and assets read once serve all.
    for (const std::string& file : _sceneFiles) {
        Context scratch;
        BuildScene(scratch, file, false);
    }
}

}  // namespace engine::data
