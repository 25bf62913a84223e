/*
 * Keeps a line's points in whichever space they were given and converts them to world space only
 * when WorldPositions is called.
 */
#include "engine/render/LineRenderer.h"

#include <stdexcept>
#include <string>

#include "engine/core/Transform.h"

namespace engine {

namespace {
void CheckIndex(size_t index, size_t count) {
    if (index >= count)
        throw std::out_of_range("point " + std::to_string(index) + " of a line of " + std::to_string(count));
}
}  // namespace

glm::vec3 LineRenderer::GetPosition(size_t index) const {
    CheckIndex(index, _positions.size());
    return _positions[index];
}

void LineRenderer::SetPosition(size_t index, const glm::vec3& position) {
    // Writing never grows the line; SetPositionCount has to make room first.
    CheckIndex(index, _positions.size());
    _positions[index] = position;
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    if (_useWorldSpace) return _positions;
    std::vector<glm::vec3> world;
    world.reserve(_positions.size());
    // Local points pass through the transform at each call, so a result kept by the caller goes
    // stale once the object moves.
    for (const glm::vec3& p : _positions) world.push_back(transform().TransformPoint(p));
    return world;
}

}  // namespace engine
