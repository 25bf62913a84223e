/*
 * Poses a mesh's parts by weighted blend shapes. PosedParts takes copies from the base class and
 * ApplyBlendShapes moves and turns them, so the stored parts stay unchanged and each call starts
 * from rest.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SkinnedMeshRenderer::SetBlendShapes(std::vector<BlendShape> shapes) {
    _blendShapes = std::move(shapes);
    _weights.assign(_blendShapes.size(), 0.f);
}

int SkinnedMeshRenderer::GetBlendShapeIndex(const std::string& name) const {
    for (size_t i = 0; i < _blendShapes.size(); ++i)
        if (_blendShapes[i].name == name) return static_cast<int>(i);
    return -1;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (!ValidIndex(index) || static_cast<size_t>(index) >= _weights.size()) return 0.f;
    return _weights[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (!ValidIndex(index)) return;
    // Grows a weights list shorter than the shapes before the write below; added entries start at
    // rest.
    if (_weights.size() < _blendShapes.size()) _weights.resize(_blendShapes.size(), 0.f);
    // NaN would poison every pose after it; it counts as rest.
    _weights[static_cast<size_t>(index)] = std::isnan(weight) ? 0.f : std::clamp(weight, 0.f, 100.f);
}

std::vector<MeshPart> SkinnedMeshRenderer::PosedParts() const {
    std::vector<MeshPart> parts = MeshRenderer::PosedParts();
    ApplyBlendShapes(parts);
    return parts;
}

void SkinnedMeshRenderer::ApplyBlendShapes(std::vector<MeshPart>& parts) const {
    const glm::quat identity(1.f, 0.f, 0.f, 0.f);
    // Shapes apply in list order, each to the pose left by the one before.
    for (size_t s = 0; s < _blendShapes.size(); ++s) {
        const float t = GetBlendShapeWeight(static_cast<int>(s)) / 100.f;
        if (t == 0.f) continue;
        for (const BlendShape::PartOffset& offset : _blendShapes[s].offsets) {
            for (MeshPart& part : parts) {
                if (part.name != offset.part) continue;
                const glm::quat turn = glm::slerp(identity, glm::normalize(offset.rotation), t);
                // The part swings round a point set off from its current position along mesh axes:
                // at the origin with pivot (0, 1, 0), 90 degrees about z at weight 100 takes it to
                // (1, 1, 0), before the position offset.
                const glm::vec3 pivot = part.position + offset.pivot;
                part.position = pivot + turn * (part.position - pivot) + offset.position * t;
                part.rotation = glm::normalize(turn * part.rotation);
            }
        }
    }
}

}  // namespace engine
