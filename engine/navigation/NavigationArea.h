#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/navigation/WalkableArea.h"

namespace engine {

// The walkable ground of a level, as level data: polygons of (x, z) points.
// While enabled it is part of the walkable area of the context's navigation
// world; several enabled areas form a union.
class NavigationArea : public Component {
public:
    // Replaces the area by one polygon / adds a polygon. Throws
    // std::invalid_argument for fewer than 3 points.
    void SetBoundary(std::vector<glm::vec2> points);
    void AddPolygon(std::vector<glm::vec2> points) { _area.AddPolygon(std::move(points)); }
    void Clear() { _area.Clear(); }

    const WalkableArea& Area() const { return _area; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    WalkableArea _area;
};

}  // namespace engine
