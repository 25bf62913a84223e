#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

// Marks a place where a spawner's enemies appear.
class SpawnPoint : public engine::Component {
public:
    glm::vec3 GetPosition() const;
};
