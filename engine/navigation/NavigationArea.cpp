/*
 * Puts the component's polygons into the navigation world while it is enabled and takes them out
 * on disable.
 */
#include "engine/navigation/NavigationArea.h"

#include "engine/core/Context.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

void NavigationArea::OnEnable() { NavigationWorld::In(context()).AddArea(*this); }

void NavigationArea::OnDisable() {
    if (auto* world = context().services().Find<NavigationWorld>()) world->RemoveArea(*this);
}

void NavigationArea::SetBoundary(std::vector<glm::vec2> points) {
    // Built aside, so a throwing AddPolygon leaves the old boundary in place.
    WalkableArea area;
    area.AddPolygon(std::move(points));
    _area = std::move(area);
}

}  // namespace engine
