#pragma once
#include <glm/glm.hpp>

#include "game/enemies/FallingPiece.h"

// A piece of an enemy's armour: freed, it is pushed along its own direction.
class ArmorPiece : public FallingPiece {
public:
    static void Describe(engine::data::TypeBuilder<ArmorPiece>& t) {
        FallingPiece::Describe(t);
        t.Field("_forceDirection", &ArmorPiece::_forceDirection);
    }

    void GetFreedom(float force) override { Free(_forceDirection * force); }

private:
    // Designer-set.
    glm::vec3 _forceDirection{0.f};
};
