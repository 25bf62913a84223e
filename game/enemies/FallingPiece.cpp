/*
 * Carries a freed piece from the body to its removal. Free detaches and pushes it, then the Hide
 * coroutine waits, swaps in the transparent materials, fades every slot and destroys the object.
 * Slots and variants are matched by index.
 */
#include "game/enemies/FallingPiece.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/tween/RenderTweens.h"

void FallingPiece::OnCreate() {
    if (!_rigidbody) _rigidbody = GetComponent<engine::Rigidbody>();
    if (!_meshRenderer) _meshRenderer = GetComponent<engine::MeshRenderer>();
}

std::string FallingPiece::TransparentMaterialsProblem() const {
    const engine::MeshRenderer* renderer = Renderer();
    // An empty string means no problem. Extra variants are allowed, and a missing renderer is not
    // reported here.
    if (!renderer || _transparentMaterials.size() >= renderer->MaterialCount()) return {};
    return "has " + std::to_string(_transparentMaterials.size()) + " transparent materials but the renderer on '" +
           renderer->gameObject().Name() + "' has " + std::to_string(renderer->MaterialCount()) +
           " materials; each needs a transparent variant";
}

void FallingPiece::ChangeMaterials() {
    auto* renderer = Renderer();
    if (!renderer) return;
    auto materials = renderer->SharedMaterials();
    // The shorter list sets the limit: with 3 materials and 2 variants, slots 0 and 1 are swapped
    // and slot 2 keeps its own.
    const size_t count = std::min(materials.size(), _transparentMaterials.size());
    for (size_t i = 0; i < count; ++i) materials[i] = _transparentMaterials[i];
    renderer->SetSharedMaterials(std::move(materials));
}

void FallingPiece::Free(const glm::vec3& impulse) {
    transform().SetParent(nullptr, true);
    if (auto* body = _rigidbody.Get()) {
        // A kinematic body ignores forces, so this has to come before the push.
        body->SetIsKinematic(false);
        body->AddForce(impulse, engine::ForceMode::Impulse);
    }
    StartRoutine(Hide());
}

engine::Routine FallingPiece::Hide() {
    co_await engine::WaitForSeconds(_timeBeforeHide);
    ChangeMaterials();
    // Each slot's tween gets this callback, so it can run several times for one piece; the Ref
    // makes it do nothing once the object is gone.
    auto remove = [piece = engine::Ref<engine::GameObject>(&gameObject())] {
        if (auto* o = piece.Get()) o->context().Destroy(*o);
    };
    auto* renderer = Renderer();
    const size_t count = renderer ? renderer->MaterialCount() : 0;
    // Nothing to fade: the piece goes at once.
    if (count == 0) {
        remove();
        co_return;
    }
    for (size_t i = 0; i < count; ++i)
        engine::TweenAlpha(renderer->GetMaterial(i), 0.f, _hideDuration, {.ease = engine::Ease::Linear, .onComplete = remove});
}

engine::MeshRenderer* FallingPiece::Renderer() const {
    if (auto* renderer = _meshRenderer.Get()) return renderer;
    return GetComponent<engine::MeshRenderer>();
}
