#pragma once
#include <string>
#include <vector>

#include "engine/render/MeshPart.h"
#include "engine/render/Primitive.h"
#include "engine/render/Renderer.h"

namespace engine {

// A mesh in the object's local space: either one primitive drawn with the
// first material, or a compound of parts, each a primitive with its own
// local pose and material. A model name lets the renderer draw a model of
// its own making instead (it may fall back to the parts when it knows no
// model of that name).
class MeshRenderer : public Renderer {
public:
    // Designer-set.
    const std::string& Model() const { return _model; }
    void SetModel(std::string model) { _model = std::move(model); }
    Primitive GetPrimitive() const { return _primitive; }
    void SetPrimitive(Primitive primitive) { _primitive = primitive; }
    const std::vector<MeshPart>& Parts() const { return _parts; }
    void SetParts(std::vector<MeshPart> parts) { _parts = std::move(parts); }
    void AddPart(MeshPart part) { _parts.push_back(std::move(part)); }
    // The index of the part of that name, or -1.
    int FindPart(const std::string& name) const;

    // The parts as they are drawn now, in mesh space: the compound's parts,
    // or the single primitive as one unnamed part with material 0.
    virtual std::vector<MeshPart> PosedParts() const;

    template <class B>
    static void Describe(B& b) {
        Renderer::Describe(b);
        b.Field("model", &MeshRenderer::_model);
        b.Field("primitive", &MeshRenderer::_primitive);
        b.Field("parts", &MeshRenderer::_parts);
    }

protected:
    // Designer-set.
    std::string _model;
    Primitive _primitive = Primitive::Box;
    std::vector<MeshPart> _parts;
};

}  // namespace engine
