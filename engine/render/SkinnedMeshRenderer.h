#pragma once
#include <string>
#include <vector>

#include "engine/render/BlendShape.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// A mesh renderer whose parts are moved by named blend shapes, each with a
// weight from 0 (rest) to 100 (the shape's full offset). Weights are run-time
// state and start at 0; a weight outside 0..100 is clamped.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    // Designer-set.
    const std::vector<BlendShape>& BlendShapes() const { return _blendShapes; }
    void SetBlendShapes(std::vector<BlendShape> shapes);

    size_t BlendShapeCount() const { return _blendShapes.size(); }
    // The index of the shape of that name, or -1.
    int GetBlendShapeIndex(const std::string& name) const;
    // An index outside the shapes reads 0 and is not written: the system
    // reports nothing, so a template without the shape simply shows no motion.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

    // The parts with every shape applied in list order.
    std::vector<MeshPart> PosedParts() const override;
    // Moves the named parts of any part list (a model drawn in place of this
    // renderer's own parts) by this renderer's shapes at their weights.
    void ApplyBlendShapes(std::vector<MeshPart>& parts) const;

    template <class B>
    static void Describe(B& b) {
        MeshRenderer::Describe(b);
        b.Field("blendShapes", &SkinnedMeshRenderer::_blendShapes);
    }

private:
    bool ValidIndex(int index) const { return index >= 0 && static_cast<size_t>(index) < _blendShapes.size(); }

    // Designer-set.
    std::vector<BlendShape> _blendShapes;

    // Run-time state; grown to the shape count on first write.
    std::vector<float> _weights;
};

}  // namespace engine
