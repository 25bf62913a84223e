#pragma once
#include "game/enemies/FallingPiece.h"

// A piece of an enemy's shield: freed, it is pushed straight down.
class ShieldPiece : public FallingPiece {
public:
    static void Describe(engine::data::TypeBuilder<ShieldPiece>& t) {
        FallingPiece::Describe(t);
        t.Requires<engine::Rigidbody>("Rigidbody");
    }

    void GetFreedom(float force) override { Free(glm::vec3(0.f, -1.f, 0.f) * force); }
};
