#pragma once
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/FieldCodec.h"
#include "engine/di/Injector.h"

namespace engine::data {

// A designer-visible field: its name, what it holds (for messages) and how it
// is read into an object of the declaring type.
struct FieldInfo {
    std::string name;
    std::string expected;
    std::function<void(void* target, const Json&, const std::string& path, DecodeContext&)> apply;
};

// A list that fills itself from the object and its children, in hierarchy
// order, when the file leaves it empty.
struct ChildListInfo {
    std::string field;
    std::function<void(void* target, GameObject& owner)> fillIfEmpty;
};

// A rule over a component's finished fields (ones that depend on another
// component, say), checked once the whole file is read: returns what is
// wrong, or an empty string. A fault is reported at `field`.
struct CheckInfo {
    std::string field;
    std::function<std::string(const void* target)> problem;
    // When set, the component beside the checked one whose `field` is at
    // fault (null: the checked one's own).
    std::function<const Component*(const void* target)> at;
};

// What the loader knows of a component type: one declaration, used for
// loading, error messages, dependency delivery and button bindings.
struct ComponentType {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::function<std::unique_ptr<Component>()> make;
    std::function<void*(Component&)> target;
    std::vector<FieldInfo> fields;
    std::vector<ChildListInfo> childLists;
    std::vector<std::pair<std::string, std::function<bool(const GameObject&)>>> companions;
    std::vector<CheckInfo> checks;
    di::InjectFn inject;
    std::map<std::string, std::function<void(Component&)>> operations;
    // May stand only in the first scene of the build list, in its own file.
    bool firstSceneOnly = false;

    const FieldInfo* FindField(const std::string& field) const {
        for (const auto& f : fields)
            if (f.name == field) return &f;
        return nullptr;
    }
};

// What the loader knows of an asset type (a power-up definition, a
// controller, a material): how to build one from its file, and which base
// types a field may hold it as.
struct AssetType {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::function<std::shared_ptr<void>(const Json&, const std::string& path, DecodeContext&)> parse;
    std::map<std::type_index, std::function<std::shared_ptr<void>(const std::shared_ptr<void>&)>> casts;
};

template <class C>
class TypeBuilder;

// Every type the level data may name, by name and by C++ type. One per run
// (a service of the context); tests build their own.
class TypeRegistry {
public:
    // Registers component type C under `name`; a `static void Describe(TypeBuilder<C>&)`
    // of C, when it has one, declares its fields.
    template <class C>
    TypeBuilder<C> Register(const std::string& name);

    // Registers asset type C, read by `Describe` like a component, or parsed
    // whole by `parse` when given.
    template <class C>
    TypeBuilder<C> RegisterAsset(const std::string& name,
                                 std::function<std::shared_ptr<C>(const Json&, const std::string&, DecodeContext&)> parse = nullptr);

    const ComponentType* Find(const std::string& name) const {
        auto it = _byName.find(name);
        return it == _byName.end() ? nullptr : it->second.get();
    }
    const ComponentType* Find(std::type_index type) const {
        auto it = _byType.find(type);
        return it == _byType.end() ? nullptr : it->second;
    }
    const AssetType* FindAsset(const std::string& name) const {
        auto it = _assets.find(name);
        return it == _assets.end() ? nullptr : it->second.get();
    }
    std::vector<std::string> ComponentNames() const {
        std::vector<std::string> names;
        for (const auto& [n, t] : _byName) names.push_back(n);
        return names;
    }

private:
    template <class C>
    friend class TypeBuilder;
    std::map<std::string, std::unique_ptr<ComponentType>> _byName;
    std::map<std::type_index, ComponentType*> _byType;
    std::map<std::string, std::unique_ptr<AssetType>> _assets;
};

// Declares the designer-visible side of a type: its fields, its
// `Constructor`, the components it requires beside it, the rules its loaded
// values must keep, and the operations a button may be bound to.
template <class C>
class TypeBuilder {
public:
    TypeBuilder(ComponentType* component, AssetType* asset) : _component(component), _asset(asset) {}

    template <class T, class B>
    TypeBuilder& Field(const std::string& name, T B::*member) {
        static_assert(std::is_base_of_v<B, C>);
        FieldInfo info;
        info.name = name;
        info.expected = FieldCodec<T>::Expected();
        info.apply = [member](void* target, const Json& j, const std::string& path, DecodeContext& ctx) {
            FieldCodec<T>::Decode(j, static_cast<C*>(target)->*member, path, ctx);
        };
        Fields().push_back(std::move(info));
        return *this;
    }

    // A number field that data may set only from `least` to `most`: a count
    // that allocates, a size that divides.
    template <class T, class B>
    TypeBuilder& Field(const std::string& name, T B::*member, T least, T most) {
        static_assert(std::is_base_of_v<B, C> && std::is_arithmetic_v<T>);
        FieldInfo info;
        info.name = name;
        info.expected = FieldCodec<T>::Expected() + " from " + Json(least).dump() + " to " + Json(most).dump();
        info.apply = [member, least, most, expected = info.expected](void* target, const Json& j, const std::string& path,
                                                                     DecodeContext& ctx) {
            T value{};
            FieldCodec<T>::Decode(j, value, path, ctx);
            if (!(value >= least && value <= most)) ctx.Expected(path, expected, j);
            static_cast<C*>(target)->*member = value;
        };
        Fields().push_back(std::move(info));
        return *this;
    }

    // A field written through a setter (types whose setters keep their
    // values in range).
    template <class T, class B>
    TypeBuilder& Property(const std::string& name, void (B::*setter)(T)) {
        static_assert(std::is_base_of_v<B, C>);
        using V = std::remove_cvref_t<T>;
        FieldInfo info;
        info.name = name;
        info.expected = FieldCodec<V>::Expected();
        info.apply = [setter](void* target, const Json& j, const std::string& path, DecodeContext& ctx) {
            V value{};
            FieldCodec<V>::Decode(j, value, path, ctx);
            // A setter refusing a value (too few points, say) is a fault of the file.
            try {
                (static_cast<C*>(target)->*setter)(std::move(value));
            } catch (const LoadError&) {
                throw;
            } catch (const std::exception& e) {
                ctx.Fail(path, e.what());
            }
        };
        Fields().push_back(std::move(info));
        return *this;
    }

    // A list of components that fills itself from the object and its
    // children (hierarchy order) when the file leaves it empty.
    template <class T, class B>
    TypeBuilder& ListFromChildren(const std::string& name, std::vector<Ref<T>> B::*member, bool includeInactive = true) {
        Field(name, member);
        if (_component) {
            _component->childLists.push_back({name, [member, includeInactive](void* target, GameObject& owner) {
                                                  auto& list = static_cast<C*>(target)->*member;
                                                  if (!list.empty()) return;
                                                  std::vector<T*> found;
                                                  CollectInHierarchy(owner, found, includeInactive, true);
                                                  for (T* t : found) list.emplace_back(t);
                                              }});
        }
        return *this;
    }

    template <class... P>
    TypeBuilder& Constructor(void (C::*ctor)(P...), std::vector<di::Param> params) {
        if (_component) _component->inject = di::MakeInjector(ctor, std::move(params));
        return *this;
    }

    template <class R>
    TypeBuilder& Requires(const std::string& name) {
        if (_component)
            _component->companions.push_back({name, [](const GameObject& o) { return o.GetComponent<R>() != nullptr; }});
        return *this;
    }

    // A rule checked after every field, list and companion of the file is in
    // place; `problem` returns what is wrong, or an empty string.
    TypeBuilder& Check(const std::string& field, std::function<std::string(const C&)> problem) {
        if (_component)
            _component->checks.push_back(
                {field, [problem = std::move(problem)](const void* target) { return problem(*static_cast<const C*>(target)); },
                 nullptr});
        return *this;
    }

    // A component that opens another scene as it wakes (the game's entry):
    // anywhere but the first scene of the build list, in that scene's own
    // file, it would open a level again every time one wakes.
    TypeBuilder& OnlyInFirstScene() {
        if (_component) _component->firstSceneOnly = true;
        return *this;
    }

    // A rule over the first R on the same object, as this component uses it
    // (the controller of the animator it drives, say): a fault is reported
    // at `field` of that R. Skipped when there is no R.
    template <class R>
    TypeBuilder& CheckBeside(const std::string& field, std::function<std::string(const C&, const R&)> problem) {
        if (_component)
            _component->checks.push_back(
                {field,
                 [problem = std::move(problem)](const void* target) -> std::string {
                     const C& checked = *static_cast<const C*>(target);
                     const R* beside = checked.gameObject().template GetComponent<R>();
                     return beside ? problem(checked, *beside) : std::string();
                 },
                 [](const void* target) -> const Component* {
                     return static_cast<const C*>(target)->gameObject().template GetComponent<R>();
                 }});
        return *this;
    }

    TypeBuilder& Operation(const std::string& name, void (C::*op)()) {
        if (_component) _component->operations[name] = [op](Component& c) { (static_cast<C&>(c).*op)(); };
        return *this;
    }

    // An asset of type C may be held by a field of base type Base.
    template <class Base>
    TypeBuilder& As() {
        if (_asset) {
            _asset->casts[std::type_index(typeid(Base))] = [](const std::shared_ptr<void>& p) {
                return std::shared_ptr<void>(std::static_pointer_cast<Base>(std::static_pointer_cast<C>(p)));
            };
        }
        return *this;
    }

    std::vector<FieldInfo>& Fields() { return _component ? _component->fields : _assetFields; }

    template <class T>
    static void CollectInHierarchy(GameObject& o, std::vector<T*>& out, bool includeInactive, bool isRoot) {
        if (!isRoot && !includeInactive && !o.ActiveSelf()) return;
        o.GetComponents(out);
        for (Transform* child : o.transform().Children()) CollectInHierarchy(child->gameObject(), out, includeInactive, false);
    }

private:
    template <class>
    friend class TypeBuilder;
    friend class TypeRegistry;
    ComponentType* _component;
    AssetType* _asset;
    std::vector<FieldInfo> _assetFields;
};

namespace detail {
template <class C>
concept Describable = requires(TypeBuilder<C>& b) { C::Describe(b); };
}

// Plain values that declare their fields (a mesh part, a particle burst) are
// written as JSON objects of those fields.
template <class T>
struct FieldCodec<T, std::enable_if_t<detail::Describable<T> && !std::is_base_of_v<Component, T>>> {
    static const std::vector<FieldInfo>& Fields() {
        static const std::vector<FieldInfo> fields = [] {
            AssetType scratch;
            TypeBuilder<T> builder(nullptr, &scratch);
            T::Describe(builder);
            return builder.Fields();
        }();
        return fields;
    }
    static std::string Expected() {
        std::string names;
        for (const auto& f : Fields()) names += (names.empty() ? "" : ", ") + f.name;
        return "an object of " + names;
    }
    static void Decode(const Json& j, T& out, const std::string& path, DecodeContext& ctx) {
        if (!j.is_object()) ctx.Expected(path, Expected(), j);
        T value = out;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const FieldInfo* field = nullptr;
            for (const auto& f : Fields())
                if (f.name == it.key()) field = &f;
            if (!field) ctx.Fail(JoinPath(path, it.key()), "unknown field " + Quoted(it.key()) + " (expected " + Expected() + ")");
            field->apply(&value, it.value(), JoinPath(path, it.key()), ctx);
        }
        out = std::move(value);
    }
};

template <class C>
TypeBuilder<C> TypeRegistry::Register(const std::string& name) {
    static_assert(std::is_base_of_v<Component, C>);
    if (_byName.count(name) || _byType.count(std::type_index(typeid(C))))
        throw std::logic_error("component type '" + name + "' is registered twice");
    auto type = std::make_unique<ComponentType>();
    type->name = name;
    type->type = std::type_index(typeid(C));
    if constexpr (std::is_default_constructible_v<C>) type->make = [] { return std::make_unique<C>(); };
    type->target = [](Component& c) -> void* { return static_cast<C*>(&c); };
    ComponentType* raw = type.get();
    _byType[raw->type] = raw;
    _byName[name] = std::move(type);
    TypeBuilder<C> builder(raw, nullptr);
    if constexpr (detail::Describable<C>) C::Describe(builder);
    return builder;
}

template <class C>
TypeBuilder<C> TypeRegistry::RegisterAsset(
    const std::string& name, std::function<std::shared_ptr<C>(const Json&, const std::string&, DecodeContext&)> parse) {
    if (_assets.count(name)) throw std::logic_error("asset type '" + name + "' is registered twice");
    auto type = std::make_unique<AssetType>();
    type->name = name;
    type->type = std::type_index(typeid(C));
    AssetType* raw = type.get();
    _assets[name] = std::move(type);
    raw->casts[std::type_index(typeid(C))] = [](const std::shared_ptr<void>& p) { return p; };
    TypeBuilder<C> builder(nullptr, raw);
    if constexpr (detail::Describable<C>) C::Describe(builder);
    if (parse) {
        raw->parse = [parse](const Json& j, const std::string& path, DecodeContext& ctx) -> std::shared_ptr<void> {
            return parse(j, path, ctx);
        };
    } else {
        auto fields = std::make_shared<std::vector<FieldInfo>>(builder.Fields());
        raw->parse = [fields, name](const Json& j, const std::string& path, DecodeContext& ctx) -> std::shared_ptr<void> {
            static_assert(std::is_default_constructible_v<C>, "asset types without a parser need a default constructor");
            auto asset = std::make_shared<C>();
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (it.key() == "type") continue;
                const FieldInfo* field = nullptr;
                for (const auto& f : *fields)
                    if (f.name == it.key()) field = &f;
                if (!field) ctx.Fail(JoinPath(path, it.key()), "unknown field " + Quoted(it.key()) + " of " + name);
                field->apply(asset.get(), it.value(), JoinPath(path, it.key()), ctx);
            }
            return asset;
        };
    }
    return builder;
}

}  // namespace engine::data
