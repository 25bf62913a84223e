/*
 * Finds root objects by scanning for those without a parent; the destructor is defined here
 * because destroying the list needs GameObject complete.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : _objects)
        if (o->Parent() == nullptr) roots.push_back(o.get());
    return roots;
}

}  // namespace engine
