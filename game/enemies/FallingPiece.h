#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

// A piece of shield or armour on an enemy's body. Freed, it drops off with a
// push, lies a while, fades and is removed, apart from the body.
class FallingPiece : public engine::Component {
public:
    // Shared by the pieces' own declarations.
    template <class T>
    static void Describe(engine::data::TypeBuilder<T>& t) {
        t.Field("_transparentMaterials", &FallingPiece::_transparentMaterials)
            .Field("_rigidbody", &FallingPiece::_rigidbody)
            .Field("_meshRenderer", &FallingPiece::_meshRenderer)
            .Check("_transparentMaterials", [](const T& piece) { return piece.TransparentMaterialsProblem(); });
    }

    virtual void GetFreedom(float force) = 0;
    void ChangeMaterials();

    // Each material of the renderer fades through the variant at its index,
    // so fewer variants than materials is a fault of the data.
    std::string TransparentMaterialsProblem() const;

protected:
    FallingPiece() = default;

    void OnCreate() override;

    // Detaches the piece keeping its world pose, lets physics take it with
    // this push and starts its removal.
    void Free(const glm::vec3& impulse);

private:
    engine::Routine Hide();
    // The designer's renderer, or the one on the piece's own object.
    engine::MeshRenderer* Renderer() const;

    // Designer-set.
    std::vector<std::shared_ptr<engine::Material>> _transparentMaterials;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::MeshRenderer> _meshRenderer;

    const float _timeBeforeHide = 2.f;
    const float _hideDuration = 1.f;
};
