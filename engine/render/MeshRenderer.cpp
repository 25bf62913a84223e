/*
 * Finds a part by name, the first match winning, and hands out the parts to draw as copies that
 * callers may change.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

int MeshRenderer::FindPart(const std::string& name) const {
    for (size_t i = 0; i < _parts.size(); ++i)
        if (_parts[i].name == name) return static_cast<int>(i);
    return -1;
}

std::vector<MeshPart> MeshRenderer::PosedParts() const {
    if (!_parts.empty()) return _parts;
    MeshPart single;
    single.primitive = _primitive;
    return {single};
}

}  // namespace engine
