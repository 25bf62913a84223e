/*
 * Takes a wall point by ray when FindWall is called, then compares the distance to it every frame;
 * once near enough it raises InWall and switches itself off.
 */
#include "game/projectiles/WallsFinder.h"

#include "engine/core/Context.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/data/LayerMaskField.h"

void WallsFinder::Describe(engine::data::TypeBuilder<WallsFinder>& t) {
    engine::data::LayerMaskField(t, "_wallLayer", &WallsFinder::_wallLayer);
    t.Field("_minDistanceToWall", &WallsFinder::_minDistanceToWall);
}

void WallsFinder::FindWall() {
    engine::RaycastHit hit;
    // A miss leaves _wallPos as it was, so a repeated search that hits nothing keeps the earlier
    // point.
    if (engine::PhysicsWorld::Of(context()).Raycast(transform().Position(), transform().Forward(), hit,
                                                    engine::PhysicsWorld::Unlimited, _wallLayer))
        _wallPos = hit.point;
}

// A wall point at the origin reads as none: vectors count as equal within 1e-5.
void WallsFinder::OnFrame() {
    if (glm::dot(_wallPos, _wallPos) < 9.9999994e-11f) return;
    if (WallIsNear()) {
        InWall.Raise();
        SetEnabled(false);
    }
}

bool WallsFinder::WallIsNear() const { return glm::distance(transform().Position(), _wallPos) <= _minDistanceToWall; }
