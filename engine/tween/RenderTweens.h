#pragma once
#include <glm/glm.hpp>
#include <utility>

#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"

namespace engine {

// Tweens of render data. A material is its own target (a renderer's copy
// ends its tweens quietly when it is released); a blend shape's target is
// its renderer. Materials have no context of their own, so their tweens run
// on the current context's runner.

inline TweenHandle TweenColor(Material& material, const glm::vec4& end, float duration, TweenOptions options = {}) {
    Material* m = &material;
    return Tweens::Of(Context::Current())
        .To<glm::vec4>(
            material, [m] { return m->Color(); }, [m](const glm::vec4& c) { m->SetColor(c); }, end, duration,
            std::move(options));
}

inline TweenHandle TweenAlpha(Material& material, float end, float duration, TweenOptions options = {}) {
    Material* m = &material;
    return Tweens::Of(Context::Current())
        .To<float>(
            material, [m] { return m->Color().w; }, [m](const float& a) { m->SetAlpha(a); }, end, duration,
            std::move(options));
}

// Weight 0 to 100 of one blend shape (the bow of the ballista, the lid of the chest).
inline TweenHandle TweenBlendShapeWeight(SkinnedMeshRenderer& renderer, int index, float end, float duration,
                                         TweenOptions options = {}) {
    SkinnedMeshRenderer* r = &renderer;
    return Tweens::Of(renderer.context())
        .To<float>(
            renderer, [r, index] { return r->GetBlendShapeWeight(index); },
            [r, index](const float& w) { r->SetBlendShapeWeight(index, w); }, end, duration, std::move(options));
}

}  // namespace engine
