/*
 * Builds scenes, template copies and shared assets from the JSON files of the data folder.
 * LoadBuildList comes first: it fills the layer names and the scene list that later builds read,
 * and gives the context one build function per scene. BuildScene has SceneFiles walk a scene and
 * its includes, feeding each object to one TreeBuilder, which creates them dormant, then decodes,
 * checks and injects their components before the roots are awakened. While fields are decoded,
 * callbacks in the DecodeContext lead back into FindTemplate and FindAsset, whose results the
 * loader caches by name. A failure while a tree is being built discards its roots and rethrows, so
 * the context keeps no half-built objects.
 */
#include "engine/data/DataLoader.h"

#include <algorithm>
#include <functional>
#include <list>
#include <unordered_map>

#include "engine/data/JsonFile.h"
#include "engine/di/Installer.h"

namespace engine::data {

namespace {

// A component already created whose fields are still to be decoded. `json` points into the parsed
// document and is not a copy, so that document must stay alive and unmoved until Finish is done.
// `file` is stored per component because one builder may take objects from several included files.
struct PendingComponent {
    Component* component;
    const ComponentType* type;
    const Json* json;
    std::string file;
    std::string path;
};

// Where an id was first given, for the message when it is given again.
struct IdPlace {
    std::string file;
    std::string path;
};

// Builds the objects of one file, dormant, in four passes: objects and
// components; then fields (references need every object of the file); then
// lists filled from children and the companion checks; then the types' own
// checks, which may read any of it. A scene's includes are built into the
// same tree, so its ids are one namespace and its limits count them all.
class TreeBuilder {
public:
    // `scope` tells in messages what the ids and limits cover.
    TreeBuilder(Context& context, DataLoader& loader, std::string file, std::string scope = "this file")
        : _context(context), _loader(loader), _scope(std::move(scope)) {
        // The callbacks below capture `this`, and `ids` points at a member, so a builder must stay
        // where it was constructed. They read `_decode.file` when called, not now, which is why
        // each pass sets the file before it decodes or reports anything.
        _decode.file = std::move(file);
        _decode.idScope = _scope;
        _decode.ids = &_ids;
        _decode.layers = &_loader.Layers();
        _decode.findTemplate = [this](const std::string& name, const std::string& path, const TemplateRoot* root) {
            return _loader.FindTemplate(name, _decode.file, path, root);
        };
        _decode.findAsset = [this](const std::string& name, const std::type_info& type, const std::string& path) {
            return _loader.FindAsset(name, type, _decode.file, path);
        };
        // An unknown name gives an empty optional rather than an error, so the caller decides how
        // to report it.
        _decode.findComponentType = [this](const std::string& name) -> std::optional<std::type_index> {
            const ComponentType* type = _loader.Registry().Find(name);
            if (!type) return std::nullopt;
            return type->type;
        };
    }

    // Creates one object and, by recursion, its children, depth first. Components are only created
    // and queued here; their fields wait for Finish. The transform, layer and activity are decoded
    // at once because they refer to no other object.
    GameObject& Object(const Json& j, const std::string& path, Transform* parent, int depth) {
        if (!j.is_object()) _decode.Expected(path, "an object", j);
        if (depth > DataLoader::MaxHierarchyDepth)
            _decode.Fail(path, "hierarchy deeper than " + std::to_string(DataLoader::MaxHierarchyDepth) + " levels");
        // Counted before the object is created, so the limit itself is allowed and the one after
        // it fails without being built. The count runs on across includes, since they share this
        // builder.
        if (++_objectCount > DataLoader::MaxObjectsPerFile)
            _decode.Fail(path, "more than " + std::to_string(DataLoader::MaxObjectsPerFile) + " objects in " + _scope);
        static const std::set<std::string> keys{"id", "name", "active", "layer", "position", "rotation", "scale",
                                                "components", "children"};
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!keys.count(it.key()))
                _decode.Fail(JoinPath(path, it.key()), "unknown key " + Quoted(it.key()) +
                                                           " (an object has id, name, active, layer, position, "
                                                           "rotation, scale, components, children)");

        std::string name = "Object";
        // The name is decoded before anything is created because creation takes it; an object
        // without one is called "Object".
        if (j.contains("name")) FieldCodec<std::string>::Decode(j["name"], name, JoinPath(path, "name"), _decode);
        GameObject& o = _context.CreateDormantObject(name, parent);
        // Recorded straight after creation, so that a failure in any later key still lets Discard
        // reach this object. Children are not listed, as they hang below a root.
        if (!parent) _roots.push_back(&o);

        if (j.contains("id")) {
            std::string id;
            FieldCodec<std::string>::Decode(j["id"], id, JoinPath(path, "id"), _decode);
            if (id.empty()) _decode.Fail(JoinPath(path, "id"), "expected a non-empty id");
            const std::string idPath = JoinPath(path, "id");
            // `emplace` leaves an existing entry alone, so the first object keeps the id and the
            // message can say where it was given. Both maps gain the id together, so `at` finds a
            // place for each id that is already taken. Ids are registered in this first pass so
            // that a field may refer to an object that stands later in the file.
            if (!_ids.emplace(id, &o).second) {
                const IdPlace& first = _idPlaces.at(id);
                _decode.Fail(idPath, "id " + Quoted(id) + " is used twice in " + _scope + " (first at " +
                                         first.file + " " + first.path + ")");
            }
            _idPlaces.emplace(id, IdPlace{_decode.file, idPath});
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
            // The queue gets an object's own components before those of its children, in file
            // order; the later passes run, and report the first problem, in that same order.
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

    // The file whose objects are built next, as messages name it.
    void SetFile(const std::string& file) { _decode.file = file; }
    // The first scene of the build list, as messages name it; the only file
    // where a first-scene-only component may stand.
    void SetFirstScene(const std::string& file) { _firstScene = file; }
    // Path of the file being worked on, in the form messages show; it changes as includes are read
    // and as the passes move from component to component.
    const std::string& File() const { return _decode.file; }

    // Each loop goes through all components before the next starts, because each relies on the one
    // before being complete: the child lists and companions come after every field is decoded, and
    // the types' own checks after every list is filled. Merging the loops would make the result
    // depend on the order of objects in the file.
    void Finish() {
        for (const auto& p : _pending) {
            _decode.file = p.file;
            void* target = p.type->target(*p.component);
            for (auto it = p.json->begin(); it != p.json->end(); ++it) {
                const std::string& key = it.key();
                // Already used by AddComponent to choose the type. "enabled" below belongs to the
                // component itself, so it is accepted for every type and never looked up among its
                // fields.
                if (key == "type") continue;
                const std::string fieldPath = JoinPath(p.path, key);
                if (key == "enabled") {
                    bool enabled = true;
                    FieldCodec<bool>::Decode(it.value(), enabled, fieldPath, _decode);
                    p.component->SetEnabled(enabled);
                    continue;
                }
                // Unknown keys fail instead of being ignored, so a misspelt field cannot quietly
                // leave its default in place; the message lists the names that would have worked.
                const FieldInfo* field = p.type->FindField(key);
                if (!field) _decode.Fail(fieldPath, "unknown field " + Quoted(key) + " of " + p.type->name + KnownFields(*p.type));
                field->apply(target, it.value(), fieldPath, _decode);
            }
        }
        for (const auto& p : _pending) {
            _decode.file = p.file;
            // Compares the shown path of the component's file with that of the first scene, so a
            // part included by the first scene is refused as well. With no first scene set, as
            // when a template is built, `_firstScene` is empty, matches no file path, and such a
            // component is refused.
            if (p.type->firstSceneOnly && p.file != _firstScene)
                _decode.Fail(JoinPath(p.path, "type"),
                             p.type->name + " may stand only in the first scene of the build list" +
                                 (_firstScene.empty() ? std::string() : " (" + _firstScene + ")") +
                                 ": anywhere else it opens a level again each time one starts");
            for (const auto& list : p.type->childLists) list.fillIfEmpty(p.type->target(*p.component), p.component->gameObject());
            for (const auto& [name, has] : p.type->companions)
                if (!has(p.component->gameObject()))
                    _decode.Fail(p.path, p.type->name + " requires a " + name + " on the same object " +
                                             Quoted(p.component->gameObject().Name()));
        }
        for (const auto& p : _pending) {
            for (const auto& check : p.type->checks) {
                const void* target = p.type->target(*p.component);
                const std::string problem = check.problem(target);
                if (problem.empty()) continue;
                const PendingComponent* at = &p;
                // A check may blame another component than the one it belongs to. The queue is
                // searched for it so that the message names the file and path where that component
                // was written; if it is not in the queue, the message stays with the component
                // that was checked.
                if (const Component* beside = check.at ? check.at(target) : nullptr)
                    for (const auto& q : _pending)
                        if (q.component == beside) at = &q;
                _decode.file = at->file;
                _decode.Fail(JoinPath(at->path, check.field), problem);
            }
        }
    }

    // Calls every `Constructor`; a missing binding fails the whole file.
    void Inject(const di::Container& container, const di::InjectArgs& args) {
        // Runs after Finish and InstallBindings, so a component is injected with its fields set
        // and the installers' bindings present. A BindingError knows nothing of files, so it is
        // reported again with the place of the component that needed the binding.
        for (const auto& p : _pending) {
            if (!p.type->inject) continue;
            try {
                p.type->inject(*p.component, container, args);
            } catch (const di::BindingError& e) {
                _decode.file = p.file;
                _decode.Fail(p.path, e.what());
            }
        }
    }

    // Any component that is also an Installer adds its bindings, in queue order. All of them must
    // run before Inject, or a component could ask for a binding that an installer further down the
    // scene has yet to add.
    void InstallBindings(di::Container& container) {
        for (const auto& p : _pending)
            if (auto* installer = dynamic_cast<di::Installer*>(p.component)) installer->InstallBindings(container);
    }

    // All roots at once: one pass over the scene, however many roots it has.
    void Discard() {
        // `_pending` keeps its pointers to the discarded components, so no pass may run after
        // this. Clearing the roots makes a second call pass an empty list.
        _context.DiscardDormant(_roots);
        _roots.clear();
    }

    const std::vector<GameObject*>& Roots() const { return _roots; }

private:
    // A string is only looked up as a name and never read as a number: with layers Default 0 and
    // Enemy 8, both "Enemy" and 8 give 8, while "8" in quotes fails unless a layer has that name.
    int Layer(const Json& j, const std::string& path) {
        if (j.is_string()) {
            const auto& layers = _loader.Layers();
            auto it = layers.find(j.get<std::string>());
            if (it != layers.end()) return it->second;
            std::string names;
            // Layer names come from a file too, so each is shortened and escaped before it goes
            // into the message.
            for (const auto& [n, i] : layers) names += (names.empty() ? "" : ", ") + ShownText(n);
            _decode.Fail(path, "unknown layer " + Quoted(j.get<std::string>()) + " (layers: " + names + ")");
        }
        int layer = 0;
        FieldCodec<int>::Decode(j, layer, path, _decode);
        if (layer < 0 || layer > 31) _decode.Expected(path, "a layer name or a number from 0 to 31", j);
        return layer;
    }

    // Checks the type and creates the component with its defaults. The lines after each failed
    // check use what was checked, so they count on `Fail` and `Expected` never returning.
    void AddComponent(GameObject& o, const Json& j, const std::string& path) {
        if (!j.is_object()) _decode.Expected(path, "a component object with a \"type\"", j);
        if (!j.contains("type") || !j["type"].is_string())
            _decode.Fail(JoinPath(path, "type"), "expected the component's type name as a string");
        const std::string typeName = j["type"].get<std::string>();
        const ComponentType* type = _loader.Registry().Find(typeName);
        if (!type) _decode.Fail(JoinPath(path, "type"), "unknown component type " + Quoted(typeName));
        // A type may be registered without a factory: its name is then known, but data cannot
        // create it.
        if (!type->make) _decode.Fail(JoinPath(path, "type"), "component type " + Quoted(typeName) + " cannot be made from data");
        if (++_componentCount > DataLoader::MaxComponentsPerFile)
            _decode.Fail(path, "more than " + std::to_string(DataLoader::MaxComponentsPerFile) + " components in " + _scope);
        Component& c = o.AddComponent(type->make());
        // Stores the address of `j`, an element of the document's array, and a copy of the current
        // file name, which will have changed by the time the fields are decoded if more files
        // follow.
        _pending.push_back({&c, type, &j, _decode.file, path});
    }

    // The tail of the unknown-field message: the field names joined by commas, or a note that the
    // type has none.
    static std::string KnownFields(const ComponentType& type) {
        if (type.fields.empty()) return " (it has no designer fields)";
        std::string names;
        for (const auto& f : type.fields) names += (names.empty() ? "" : ", ") + f.name;
        return " (fields: " + names + ")";
    }

    Context& _context;
    DataLoader& _loader;
    std::string _scope;
    DecodeContext _decode;
    std::unordered_map<std::string, GameObject*> _ids;
    std::unordered_map<std::string, IdPlace> _idPlaces;
    std::vector<PendingComponent> _pending;
    std::vector<GameObject*> _roots;
    std::string _firstScene;
    int _objectCount = 0;
    int _componentCount = 0;
};

// A scene file name (in the build list or an include): a safe name ending in .json.
bool IsSceneFileName(const std::string& file) {
    // The length test asks for at least one character before the extension: "a.json" passes with
    // 6, ".json" fails with 5. Only the stem goes to IsSafeDataName, which refuses dots, so
    // "parts/Hud.json" passes and "../Hud.json" does not.
    return file.size() > 5 && file.ends_with(".json") && IsSafeDataName(file.substr(0, file.size() - 5));
}

// The files of one scene, read depth first: a file's includes are built
// before its own objects, every file at most once, and none may reach itself.
class SceneFiles {
public:
    // Where an include really is on disk (checked to lie inside the data
    // folder and to exist), and how messages name it.
    using Resolve = std::function<std::filesystem::path(const std::string& name, const std::string& file,
                                                        const std::string& path)>;
    using Shown = std::function<std::string(const std::string& name)>;

    SceneFiles(TreeBuilder& builder, Resolve resolve, Shown shown)
        : _builder(builder), _resolve(std::move(resolve)), _shown(std::move(shown)) {}

    // Called by BuildScene for the scene itself and by Include for each part, so both follow the
    // same rules: only "include" and "objects" as keys, and "objects" required even where it is
    // empty.
    void Add(const std::string& name, const Json& j) {
        DecodeContext ctx;
        ctx.file = _shown(name);
        if (!j.is_object()) ctx.Expected("", "an object with \"objects\"", j);
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "objects" && it.key() != "include")
                ctx.Fail(JoinPath("", it.key()), "unknown key " + Quoted(it.key()) + " (a scene has include and objects)");
        if (!j.contains("objects") || !j["objects"].is_array()) ctx.Fail("/objects", "expected an array of objects");
        // The name is on the chain only while its includes and objects are being read, which is
        // how Include tells a cycle from a file that was merely read earlier. A failure leaves it
        // there, as the whole walk is then given up.
        _chain.push_back(name);
        if (j.contains("include")) Include(j["include"], ctx);
        // Set after the includes, not before: each of them has pointed the builder at its own
        // file, and this file's objects would otherwise be reported under the last one's name.
        _builder.SetFile(ctx.file);
        const Json& objects = j["objects"];
        for (size_t i = 0; i < objects.size(); ++i) _builder.Object(objects[i], JoinPath("/objects", i), nullptr, 0);
        _chain.pop_back();
    }

private:
    void Include(const Json& list, const DecodeContext& ctx) {
        const char* example = "a file name under scenes/ such as \"parts/Hud.json\"";
        if (!list.is_array()) ctx.Expected("/include", "an array of file names under scenes/ such as \"parts/Hud.json\"", list);
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string path = JoinPath("/include", i);
            if (!list[i].is_string()) ctx.Expected(path, example, list[i]);
            const std::string name = list[i].get<std::string>();
            if (!IsSceneFileName(name))
                ctx.Fail(path, "expected a file name of letters, digits, '_', '-' and '/'-separated parts ending in .json, found " +
                                   Quoted(name));
            // Tested before the repeat check below, because a part on the chain is in
            // `_includedBy` too and would be reported as included twice. If A includes B and B
            // includes B, the chain is A, B and the message reads A -> B -> B.
            if (std::find(_chain.begin(), _chain.end(), name) != _chain.end()) {
                std::string cycle;
                for (const std::string& step : _chain) cycle += step + " -> ";
                ctx.Fail(path, Quoted(name) + " includes itself: " + cycle + name);
            }
            // Refused even from two different parents: building a shared part twice would
            // duplicate its objects, and its ids would clash.
            if (auto it = _includedBy.find(name); it != _includedBy.end())
                ctx.Fail(path, Quoted(name) + " is included twice in this scene (first by " + it->second + ")");
            // The chain's length is the nesting level of the file about to be read: 1 for an
            // include of the scene itself, 2 for an include of that part, and so on. The limit
            // also bounds the recursion between Add and Include.
            if (_chain.size() > static_cast<size_t>(DataLoader::MaxIncludeDepth))
                ctx.Fail(path, "includes nested deeper than " + std::to_string(DataLoader::MaxIncludeDepth) + " files");
            _includedBy.emplace(name, _chain.back());
            const std::filesystem::path disk = _resolve(name, ctx.file, path);
            // The document goes into a list, whose elements stay put as more are added. Add holds
            // a reference to this one while deeper includes append theirs, and queued components
            // point into it afterwards; a vector could move it under both.
            _documents.push_back(DataLoader::ReadJson(disk, _shown(name)));
            Add(name, _documents.back());
        }
    }

    TreeBuilder& _builder;
    Resolve _resolve;
    Shown _shown;
    std::vector<std::string> _chain;
    std::map<std::string, std::string> _includedBy;
    // The components being built point into these until the scene is done.
    std::list<Json> _documents;
};

}  // namespace

// Accepts ASCII letters, digits, '_', '-' and single slashes between parts, 200 characters at
// most. As dots are refused, no part can be "..". The empty test must come first, since `front`
// and `back` need a character.
bool IsSafeDataName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') return false;
    // Starting as if a slash came before makes the doubled-slash test work from the first
    // character: "a/b" passes, while "a//b" fails at its second slash.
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
    return ReadJsonFile(file, shownName);
}

std::filesystem::path DataLoader::InsideData(const std::filesystem::path& relative, const std::string& file,
                                             const std::string& path) const {
    // Gives the resolved path of a name below the data folder, or throws if it ends up elsewhere.
    // `file` and `path` are the place that asked for the name and serve only the message.
    const std::filesystem::path disk = _dataDir / relative;
    // Names are checked to stay in their folder; a link inside data/ could
    // still lead out, so where the path really goes is checked too. The
    // data folder itself may be a link.
    std::error_code error;
    const std::filesystem::path root = std::filesystem::canonical(_dataDir, error);
    if (error) throw LoadError(disk.string(), "", "cannot open the data folder " + _dataDir.string());
    // The weak form also resolves a path whose last parts do not exist, so a missing file passes
    // here; callers that want their own message for it test for existence afterwards.
    const std::filesystem::path real = std::filesystem::weakly_canonical(disk, error);
    if (error) throw LoadError(file, path, "cannot resolve " + disk.string());
    // Compares whole path parts, not characters: for a root /g/data, the path /g/data2/x differs
    // at "data2", although its text begins with the root's. The path is inside only if every part
    // of the root was matched.
    const auto [inRoot, inReal] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    if (inRoot != root.end())
        throw LoadError(file, path, disk.string() + " leads outside the data folder (to " + real.string() + ")");
    return real;
}

// Reads build.json, checks all of it and only then stores the result, so a faulty file leaves the
// loader's earlier layers and scenes as they were.
void DataLoader::LoadBuildList(Context& context) {
    const std::string shown = (_dataDir / "scenes" / "build.json").string();
    const Json j = ReadJson(InsideData("scenes/build.json", shown, ""), shown);
    DecodeContext ctx;
    ctx.file = shown;
    if (!j.is_object()) ctx.Expected("", "an object with \"layers\" and \"scenes\"", j);
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "layers" && it.key() != "scenes") ctx.Fail(JoinPath("", it.key()), "unknown key " + Quoted(it.key()));

    // "Default" is there even when the file names no layers; an entry of that name in the file
    // replaces its number.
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
    // Every scene is built at start to check it.
    if (j["scenes"].size() > static_cast<size_t>(MaxScenes))
        ctx.Fail("/scenes", "expected at most " + std::to_string(MaxScenes) + " scenes, found " +
                                std::to_string(j["scenes"].size()));
    std::vector<std::string> files;
    for (size_t i = 0; i < j["scenes"].size(); ++i) {
        const Json& s = j["scenes"][i];
        const std::string path = JoinPath("/scenes", i);
        if (!s.is_string()) ctx.Expected(path, "a scene file name such as \"Level1.json\"", s);
        std::string file = s.get<std::string>();
        if (!IsSceneFileName(file))
            ctx.Fail(path, "expected a scene file name of letters, digits, '_' and '-' ending in .json, found " + Quoted(file));
        files.push_back(file);
    }
    _layers = std::move(layers);
    _sceneFiles = files;

    std::vector<SceneDefinition> list;
    for (const std::string& file : files) {
        // The scene's name is its file name without the extension: "Level1.json" becomes "Level1".
        // The build function captures `this`, so the loader must outlive the build list it gives
        // to the context; the file name is captured by value.
        list.push_back({file.substr(0, file.size() - 5), [this, file](Context& c) { BuildScene(c, file); }});
    }
    context.SetBuildList(std::move(list));
}

// Builds one scene in full. With `awaken` false it goes through the same decoding, checks and
// injection, then discards the objects without waking them, which is how ValidateAll tries a
// scene.
void DataLoader::BuildScene(Context& context, const std::string& sceneFile, bool awaken) {
    const auto shownName = [this](const std::string& name) { return (_dataDir / "scenes" / name).string(); };
    const std::string shown = shownName(sceneFile);
    // Declared before the builder and kept to the end of the function, because queued components
    // point into it.
    const Json j = ReadJson(InsideData(std::filesystem::path("scenes") / sceneFile, shown, ""), shown);
    TreeBuilder builder(context, *this, shown, "this scene and its includes");
    // Made with the same `shownName` as the files being built, since the first-scene rule compares
    // these strings.
    if (!_sceneFiles.empty()) builder.SetFirstScene(shownName(_sceneFiles.front()));
    SceneFiles files(builder, [this](const std::string& name, const std::string& file, const std::string& path) {
        return IncludedFile(name, file, path);
    }, shownName);
    // The container is handed to the context's services, where BuildCopy looks it up, so copies
    // made later are injected with the bindings this scene installed.
    auto& container = context.services().Provide(std::make_unique<di::Container>());
    try {
        files.Add(sceneFile, j);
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

// Makes one fresh copy of a template and returns its root still dormant; waking it is left to the
// caller. Installers inside the copy are not run: it is injected from the context's container, or
// from an empty one if there is none, together with `args`.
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
    // The template was built from a single root object, so there is exactly one root here. The
    // object belongs to the context and outlives the builder.
    return *builder.Roots().front();
}

std::filesystem::path DataLoader::IncludedFile(const std::string& name, const std::string& file,
                                             const std::string& path) const {
    // A scene of the build list is a level or the entry of the game: built
    // into another it brings its whole flow along, the preloader's reload too.
    if (std::find(_sceneFiles.begin(), _sceneFiles.end(), name) != _sceneFiles.end())
        throw LoadError(file, path, Quoted(name) + " is a scene of the build list (" +
                                        (_dataDir / "scenes" / "build.json").string() +
                                        "), not a part to include; shared objects go in a file under scenes/parts/");
    // InsideData lets a missing file through, so existence is tested next, and the message can
    // then name the include that asked for it.
    const std::filesystem::path disk = InsideData(std::filesystem::path("scenes") / name, file, path);
    if (!std::filesystem::exists(disk))
        throw LoadError(file, path, "no file " + Quoted(name) + " to include (" + (_dataDir / "scenes" / name).string() +
                                        " does not exist)");
    return disk;
}

std::shared_ptr<const TemplateData> DataLoader::FindTemplate(const std::string& name, const std::string& file,
                                                             const std::string& path, const TemplateRoot* root) {
    if (!IsSafeDataName(name))
        throw LoadError(file, path, "template name " + Quoted(name) + " must be letters, digits, '_', '-' and '/'");
    // The root check is apart from the cached read because one template may be wanted with
    // different root types by different fields.
    std::shared_ptr<const TemplateData> data = ReadTemplate(name, file, path);
    if (root) CheckRoot(*data, *root, file, path);
    return data;
}

void DataLoader::CheckRoot(const TemplateData& data, const TemplateRoot& root, const std::string& file,
                           const std::string& path) {
    // The key holds the address of `root`, so a caller must pass a TemplateRoot that stays in
    // place for the loader's life. Only successes are remembered; a mismatch is worked out and
    // reported again each time.
    if (_rootsChecked.count({data.name, &root})) return;
    // The template was built once already, so its root's components are
    // known types; a scratch one of each is enough to ask what it is.
    const Json* components = data.root.is_object() && data.root.contains("components") ? &data.root["components"] : nullptr;
    if (components && components->is_array()) {
        for (const Json& c : *components) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
            const ComponentType* type = _registry.Find(c["type"].get<std::string>());
            if (!type || !type->make) continue;
            // One component of the wanted kind is enough, and the test runs on a made component
            // rather than on names, so what `has` accepts decides.
            if (root.has(*type->make())) {
                _rootsChecked.insert({data.name, &root});
                return;
            }
        }
    }
    // Named as data names it, when the type can be named in data.
    const ComponentType* wanted = _registry.Find(std::type_index(*root.type));
    const std::string typeName = wanted ? wanted->name : di::ReadableTypeName(*root.type);
    throw LoadError(file, path, "template " + Quoted(data.name) + " has no " + typeName + " on its root object (" +
                                    data.file + ")");
}

std::shared_ptr<const TemplateData> DataLoader::ReadTemplate(const std::string& name, const std::string& file,
                                                             const std::string& path) {
    auto it = _templates.find(name);
    // Also the way out for a template that refers to itself: while its trial copy is being built,
    // the inner request finds the entry stored below and returns it without building again.
    if (it != _templates.end()) return it->second;
    const std::string shown = (_dataDir / "prefabs" / (name + ".json")).string();
    const std::filesystem::path disk = InsideData(std::filesystem::path("prefabs") / (name + ".json"), file, path);
    if (!std::filesystem::exists(disk))
        throw LoadError(file, path, "no template " + Quoted(name) + " (" + shown + " does not exist)");
    auto data = std::make_shared<TemplateData>();
    data->name = name;
    data->file = shown;
    data->root = ReadJson(disk, shown);
    // Stored once the file has been parsed, so an unreadable file leaves no entry, but before the
    // trial build, which needs the entry to be there if the template names itself.
    _templates[name] = data;
    // Check it once by building a copy that never wakes; a template that
    // refers to itself is checked only once.
    if (_validating.insert(name).second) {
        try {
            // The first read of a template needs a current context, because the trial copy is
            // built there and discarded at once. Injection is not tried, since the bindings depend
            // on the scene that will use the copy.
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
            // Both entries go, so the next request reads and checks the file again and fails with
            // the same message instead of returning a template that did not pass.
            _templates.erase(name);
            _validating.erase(name);
            throw;
        }
    }
    return data;
}

// Returns the one shared object for a name, reading it on first use, so every field naming an
// asset gets the same instance. The wanted type is checked on each call, also when the asset comes
// from the cache.
std::shared_ptr<void> DataLoader::FindAsset(const std::string& name, const std::type_info& type, const std::string& file,
                                            const std::string& path) {
    if (!IsSafeDataName(name))
        throw LoadError(file, path, "asset name " + Quoted(name) + " must be letters, digits, '_', '-' and '/'");
    auto it = _assets.find(name);
    if (it == _assets.end()) {
        // An asset is kept only once it is built, so one that reaches itself
        // through its fields would be read forever.
        if (!_readingAssets.insert(name).second)
            throw LoadError(file, path, "asset " + Quoted(name) + " refers back to itself through its fields");
        // Takes the name off the set on every way out, exceptions included; otherwise a failed
        // read would make the next request look like a cycle. If A names B and B names A, the
        // second request for A finds no finished asset and its name still in the set, and fails.
        struct Reading {
            std::set<std::string>& set;
            const std::string& name;
            ~Reading() { set.erase(name); }
        } reading{_readingAssets, name};
        const std::string shown = (_dataDir / "assets" / (name + ".json")).string();
        const std::filesystem::path disk = InsideData(std::filesystem::path("assets") / (name + ".json"), file, path);
        if (!std::filesystem::exists(disk)) throw LoadError(file, path, "no asset " + Quoted(name) + " (" + shown + " does not exist)");
        const Json j = ReadJson(disk, shown);
        DecodeContext ctx;
        ctx.file = shown;
        // Captures the asset's own path by value, so an error in a nested name is reported at this
        // asset's file, not at the file that first asked for the asset.
        ctx.findTemplate = [this, shown](const std::string& n, const std::string& p, const TemplateRoot* root) {
            return FindTemplate(n, shown, p, root);
        };
        ctx.findAsset = [this, shown](const std::string& n, const std::type_info& t, const std::string& p) {
            return FindAsset(n, t, shown, p);
        };
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
            ctx.Fail("/type", "expected an object whose \"type\" names the asset type");
        const AssetType* assetType = _registry.FindAsset(j["type"].get<std::string>());
        if (!assetType) ctx.Fail("/type", "unknown asset type " + Quoted(j["type"].get<std::string>()));
        std::shared_ptr<void> object = assetType->parse(j, "", ctx);
        // Stored under the name only after parsing succeeded, together with the asset type's name,
        // which later calls use to find the type again. The iterator is taken afresh from this
        // insertion, since the lookup above ended at nothing.
        it = _assets.emplace(name, std::make_pair(assetType->name, std::move(object))).first;
    }
    const AssetType* assetType = _registry.FindAsset(it->second.first);
    // The object is held as a void pointer that no longer tells its type, so it is given out only
    // through a cast its asset type registered for the wanted type. A type without one is a
    // mistake in the data and is reported where the asset was named.
    auto cast = assetType->casts.find(std::type_index(type));
    if (cast == assetType->casts.end())
        throw LoadError(file, path, "asset " + Quoted(name) + " is a " + assetType->name + ", not a " + di::ReadableTypeName(type));
    return cast->second(it->second.second);
}

// Needs LoadBuildList to have run, as an empty scene list checks nothing. The first faulty scene
// throws, and those after it are not tried.
void DataLoader::ValidateAll() {
    // Each scene in a context of its own, so that nothing of one check is
    // seen by the next or by the run; templates and assets read once serve all.
    for (const std::string& file : _sceneFiles) {
        Context scratch;
        BuildScene(scratch, file, false);
    }
}

}  // namespace engine::data
