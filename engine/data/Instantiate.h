#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <stdexcept>

#include "engine/core/Context.h"
#include "engine/data/DataLoader.h"
#include "engine/data/Template.h"

namespace engine::data {

// Copies a template at a world position and rotation, optionally under a
// parent (keeping that world pose). The copy receives its dependencies from
// the scene's container, then runs its creation and enable steps before this
// returns. Returns the T on the copy's root (its object for GameObject).
template <class T>
T* Instantiate(const Template<T>& tpl, const glm::vec3& position, const glm::quat& rotation,
               Transform* parent = nullptr, const di::InjectArgs& args = {}) {
    if (!tpl) throw std::logic_error("Instantiate: the template reference is empty");
    Context& context = Context::Current();
    DataLoader& loader = context.services().Get<DataLoader>();
    GameObject& root = loader.BuildCopy(context, *tpl.Data(), args);
    root.transform().SetPositionAndRotation(position, rotation);
    if (parent) root.transform().SetParent(parent, true);
    if constexpr (std::is_same_v<T, GameObject>) {
        context.Awaken(root);
        return &root;
    } else {
        T* result = root.GetComponent<T>();
        if (!result) {
            // Checked while the copy is dormant, so a wrong template leaves nothing running behind.
            context.DiscardDormant(root);
            throw std::logic_error("template '" + tpl.Name() + "' has no component of the requested type");
        }
        context.Awaken(root);
        return result;
    }
}

}  // namespace engine::data
