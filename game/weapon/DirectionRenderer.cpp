/*
 * Keeps a two-point line on this object's position and forward direction, renewed on enabling and
 * on each frame.
 */
#include "game/weapon/DirectionRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

void DirectionRenderer::Describe(engine::data::TypeBuilder<DirectionRenderer>& t) {
    t.Field("_lineLength", &DirectionRenderer::_lineLength).Requires<engine::LineRenderer>("LineRenderer");
}

void DirectionRenderer::OnCreate() {
    _line = GetComponent<engine::LineRenderer>();
    // The line's shape never changes; each frame only moves its two ends.
    if (auto* line = _line.Get()) {
        // UpdateLine passes world positions; in local space the object's own transform would be
        // applied to them a second time.
        line->SetUseWorldSpace(true);
        line->SetPositionCount(2);
    }
}

void DirectionRenderer::OnEnable() {
    if (auto* line = _line.Get()) line->SetEnabled(true);
    // Sets the ends at once, so the line does not show its old place until the next OnFrame.
    UpdateLine();
}

void DirectionRenderer::OnDisable() {
    if (auto* line = _line.Get()) line->SetEnabled(false);
}

void DirectionRenderer::OnFrame() { UpdateLine(); }

void DirectionRenderer::UpdateLine() {
    auto* line = _line.Get();
    if (!line) return;
    const glm::vec3 from = transform().Position();
    line->SetPosition(0, from);
    line->SetPosition(1, from + transform().Forward() * _lineLength);
}
