/*
 * Each frame copies the box's enabled state to the renderer and, while the box is on, its centre
 * and size to this object's local pose.
 */
#include "game/projectiles/ZoneView.h"

#include "engine/core/GameObject.h"

void ZoneView::Describe(engine::data::TypeBuilder<ZoneView>& t) {
    t.Field("_zone", &ZoneView::_zone)
        .Field("_thickness", &ZoneView::_thickness)
        .Requires<engine::MeshRenderer>("MeshRenderer");
}

void ZoneView::OnCreate() { _renderer = GetComponent<engine::MeshRenderer>(); }

void ZoneView::OnFrame() {
    auto* renderer = _renderer.Get();
    if (!renderer) return;
    const auto* zone = _zone.Get();
    const bool acting = zone && zone->Enabled();
    if (renderer->Enabled() != acting) renderer->SetEnabled(acting);
    if (!acting) return;
    const glm::vec3 center = zone->Center(), size = zone->Size();
    // For a mesh one unit high: with center.y 0, size.y 2 and thickness 0.04 the middle lies at
    // -0.98, which puts the underside at -1.
    transform().SetLocalPosition({center.x, center.y - 0.5f * size.y + 0.5f * _thickness, center.z});
    transform().SetLocalScale({size.x, _thickness, size.z});
}
