#include "engine/data/EngineTypes.h"

#include "engine/data/ButtonAction.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::data {

namespace {

// "onClick": [{"target": {"ref": id}, "component": "<Type>", "operation": "<Name>"}, ...]
void DecodeClickActions(const TypeRegistry& registry, Button& button, const Json& j, const std::string& path,
                        DecodeContext& ctx) {
    if (!j.is_array()) ctx.Expected(path, "an array of {\"target\", \"component\", \"operation\"} actions", j);
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& action = j[i];
        const std::string at = JoinPath(path, i);
        if (!action.is_object() || action.size() != 3 || !action.contains("target") || !action.contains("component") ||
            !action.contains("operation"))
            ctx.Expected(at, "an action {\"target\": {\"ref\": id}, \"component\": type, \"operation\": name}", action);
        Ref<GameObject> target;
        FieldCodec<Ref<GameObject>>::Decode(action["target"], target, JoinPath(at, "target"), ctx);
        std::string typeName, operation;
        FieldCodec<std::string>::Decode(action["component"], typeName, JoinPath(at, "component"), ctx);
        FieldCodec<std::string>::Decode(action["operation"], operation, JoinPath(at, "operation"), ctx);
        if (!target) ctx.Fail(JoinPath(at, "target"), "an action needs a target object");
        const ComponentType* type = registry.Find(typeName);
        if (!type) ctx.Fail(JoinPath(at, "component"), "unknown component type '" + typeName + "'");
        auto op = type->operations.find(operation);
        if (op == type->operations.end()) {
            std::string names;
            for (const auto& [n, f] : type->operations) names += (names.empty() ? "" : ", ") + n;
            ctx.Fail(JoinPath(at, "operation"), typeName + " has no operation '" + operation + "'" +
                                                    (names.empty() ? std::string() : " (operations: " + names + ")"));
        }
        Component* component = nullptr;
        for (const auto& c : target->Components())
            if (std::type_index(typeid(*c)) == type->type) component = c.get();
        if (!component)
            ctx.Fail(JoinPath(at, "target"), "object '" + target->Name() + "' has no " + typeName + " component");
        button.gameObject().AddComponent<ButtonAction>().Bind(*component, operation, op->second);
    }
}

}  // namespace

void RegisterEngineTypes(TypeRegistry& registry) {
    // UI.
    registry.Register<Canvas>("Canvas");
    registry.Register<RectTransform>("RectTransform");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<Slider>("Slider");
    auto button = registry.Register<Button>("Button");
    button.Fields().push_back({"onClick", "an array of click actions",
                               [&registry](void* target, const Json& j, const std::string& path, DecodeContext& ctx) {
                                   DecodeClickActions(registry, *static_cast<Button*>(target), j, path, ctx);
                               }});
}

}  // namespace engine::data
