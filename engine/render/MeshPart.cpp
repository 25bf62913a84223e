/*
 * Builds a part's matrix; glm::scale multiplies on the right, so scaling acts first.
 */
#include "engine/render/MeshPart.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 MeshPart::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.f), position) * glm::mat4_cast(rotation);
    return glm::scale(m, scale);
}

}  // namespace engine
