#pragma once
#include <glm/glm.hpp>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/PhysicsLayers.h"

// Fixes the wall point ahead of an arrow at launch and reports, once, the
// first frame the arrow is within reach of it.
class WallsFinder : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<WallsFinder>& t);

    engine::Callback<> InWall{this, "InWall"};

    void FindWall();
    bool WallIsNear() const;
    const glm::vec3& WallPos() const { return _wallPos; }

protected:
    void OnFrame() override;

private:
    engine::LayerMask _wallLayer = engine::NoLayers;
    float _minDistanceToWall = 0.75f;
    glm::vec3 _wallPos{0.f};
};
