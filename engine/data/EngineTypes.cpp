/*
 * Fills a TypeRegistry with the engine's component and asset types, each under the name that level
 * data uses for it. Most entries are a name alone or a name with setters chained to it as fields.
 * Two need code of their own: animator controllers are handed to their own parser, and a button's
 * click list is resolved into bound ButtonAction components. The click decoder searches the
 * registry when a file is read, not while types are being registered, so an action can name a type
 * that was registered after Button.
 */
#include "engine/data/EngineTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerParser.h"
#include "engine/data/ButtonAction.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationArea.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/VisionCone.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
// The enum codec in FieldCodec.h finds this by argument-dependent lookup, so it has to stay in the
// enum's own namespace. The unnamed parameter only selects the overload; its value is ignored. A
// new axis needs an entry here before data can name it.
constexpr std::array<std::pair<CapsuleAxis, const char*>, 3> EnumEntries(CapsuleAxis) {
    return {{{CapsuleAxis::X, "X"}, {CapsuleAxis::Y, "Y"}, {CapsuleAxis::Z, "Z"}}};
}
}  // namespace engine

namespace engine::data {

namespace {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    // `isTrigger` is set through the Collider base in all three collider types, while `center` and
    // the dimensions use each type's own setters.
    registry.Register<BoxCollider>("BoxCollider")
        .Property("isTrigger", &Collider::SetIsTrigger)
        .Property("center", &BoxCollider::SetCenter)
        .Property("size", &BoxCollider::SetSize);
    registry.Register<SphereCollider>("SphereCollider")
        .Property("isTrigger", &Collider::SetIsTrigger)
        .Property("center", &SphereCollider::SetCenter)
        .Property("radius", &SphereCollider::SetRadius);
    registry.Register<CapsuleCollider>("CapsuleCollider")
        .Property("isTrigger", &Collider::SetIsTrigger)
        .Property("center", &CapsuleCollider::SetCenter)
        .Property("radius", &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::SetHeight)
        .Property("axis", &CapsuleCollider::SetAxis);
    registry.Register<Rigidbody>("Rigidbody")
        .Property("mass", &Rigidbody::SetMass)
        .Property("isKinematic", &Rigidbody::SetIsKinematic)
        .Property("useGravity", &Rigidbody::SetUseGravity)
        .Property("drag", &Rigidbody::SetDrag)
        .Property("angularDrag", &Rigidbody::SetAngularDrag)
        .Property("friction", &Rigidbody::SetFriction)
        .Property("restitution", &Rigidbody::SetRestitution);
}

void RegisterRenderTypes(TypeRegistry& registry) {
    registry.RegisterAsset<Material>("Material");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    registry.Register<LineRenderer>("LineRenderer");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<VisionCone>("VisionCone");
    registry.Register<Camera>("Camera");
    registry.Register<CameraBrain>("CameraBrain");
    registry.Register<VirtualCamera>("VirtualCamera");
}

void RegisterNavigationAndAnimationTypes(TypeRegistry& registry) {
    registry.Register<NavigationAgent>("NavigationAgent")
        .Property("speed", &NavigationAgent::SetSpeed)
        .Property("stoppingDistance", &NavigationAgent::SetStoppingDistance)
        .Property("angularSpeed", &NavigationAgent::SetAngularSpeed)
        .Property("radius", &NavigationAgent::SetRadius);
    registry.Register<NavigationArea>("NavigationArea").Property("boundary", &NavigationArea::SetBoundary);
    registry.RegisterAsset<AnimatorControllerAsset>(
        "AnimatorController", [](const Json& j, const std::string& path, DecodeContext& ctx) {
            // Works on a copy because `j` is const and the parser is to see the controller without
            // its `type` key. Erasing by key needs `j` to be a JSON object; if the key is absent
            // nothing happens.
            Json controller = j;
            controller.erase("type");
            try {
                // The cast only drops const: the returned pointer shares ownership of the parsed
                // controller, and nothing is copied.
                return std::const_pointer_cast<AnimatorControllerAsset>(ParseAnimatorController(controller));
            } catch (const std::invalid_argument& e) {
                // Turns the parser's exception into a LoadError with file and path. The path is
                // that of the whole controller, so the parser's own text has to tell which part
                // was wrong.
                ctx.Fail(path, e.what());
            }
        });
    registry.Register<Animator>("Animator")
        .Property("controller", &Animator::SetController)
        .Property("speed", &Animator::SetSpeed);
}

// "onClick": [{"target": {"ref": id}, "component": "<Type>", "operation": "<Name>"}, ...]
void DecodeClickActions(const TypeRegistry& registry, Button& button, const Json& j, const std::string& path,
                        DecodeContext& ctx) {
    // Entries are decoded and bound one by one, so if the third fails the first two are already
    // attached to the button's object. That is why a LoadError from here must lead to the whole
    // scene or copy being discarded.
    if (!j.is_array()) ctx.Expected(path, "an array of {\"target\", \"component\", \"operation\"} actions", j);
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& action = j[i];
        const std::string at = JoinPath(path, i);
        // Three keys in total plus the three required names leaves no room for a missing, extra or
        // misspelled key. It must come before the lookups below, since `[]` on a const JSON object
        // requires the key to exist.
        if (!action.is_object() || action.size() != 3 || !action.contains("target") || !action.contains("component") ||
            !action.contains("operation"))
            ctx.Expected(at, "an action {\"target\": {\"ref\": id}, \"component\": type, \"operation\": name}", action);
        Ref<GameObject> target;
        FieldCodec<Ref<GameObject>>::Decode(action["target"], target, JoinPath(at, "target"), ctx);
        std::string typeName, operation;
        FieldCodec<std::string>::Decode(action["component"], typeName, JoinPath(at, "component"), ctx);
        FieldCodec<std::string>::Decode(action["operation"], operation, JoinPath(at, "operation"), ctx);
        // A null `target` decodes without error to an empty reference, so it is refused here,
        // before `target` is dereferenced below.
        if (!target) ctx.Fail(JoinPath(at, "target"), "an action needs a target object");
        const ComponentType* type = registry.Find(typeName);
        if (!type) ctx.Fail(JoinPath(at, "component"), "unknown component type '" + typeName + "'");
        auto op = type->operations.find(operation);
        if (op == type->operations.end()) {
            // Lists the valid names for the message, for example ` (operations: Hide, Show)` for a
            // type with those two; a type without operations gets no bracket at all.
            std::string names;
            for (const auto& [n, f] : type->operations) names += (names.empty() ? "" : ", ") + n;
            ctx.Fail(JoinPath(at, "operation"), typeName + " has no operation '" + operation + "'" +
                                                    (names.empty() ? std::string() : " (operations: " + names + ")"));
        }
        Component* component = nullptr;
        for (const auto& c : target->Components()) {
            // Compares the dynamic type exactly: an object that carries only a class derived from
            // the named type counts as having no such component.
            const Component& candidate = *c;
            if (std::type_index(typeid(candidate)) == type->type) component = c.get();
        }
        if (!component)
            ctx.Fail(JoinPath(at, "target"), "object '" + target->Name() + "' has no " + typeName + " component");
        // Each entry adds its own ButtonAction, on the button's object and not on the target's, so
        // a list of three actions makes three components.
        button.gameObject().AddComponent<ButtonAction>().Bind(*component, operation, op->second);
    }
}

}  // namespace

void RegisterEngineTypes(TypeRegistry& registry) {
    RegisterPhysicsTypes(registry);
    RegisterNavigationAndAnimationTypes(registry);
    RegisterRenderTypes(registry);
    // UI.
    registry.Register<Canvas>("Canvas");
    registry.Register<RectTransform>("RectTransform");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<Slider>("Slider");
    auto button = registry.Register<Button>("Button");
    // The field is added by hand because its decoder needs the registry and the button itself, not
    // just one decoded value for a setter. The registry is captured by reference and must outlive
    // every use of this decoder. `target` must have been a `Button*` when it became `void*`, as
    // the cast back adjusts nothing.
    button.Fields().push_back({"onClick", "an array of click actions",
                               [&registry](void* target, const Json& j, const std::string& path, DecodeContext& ctx) {
                                   DecodeClickActions(registry, *static_cast<Button*>(target), j, path, ctx);
                               }});
}

}  // namespace engine::data
