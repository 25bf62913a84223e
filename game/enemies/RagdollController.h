#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

// The body parts of an enemy, off and kinematic until its death lets them
// fall under physics.
class RagdollController : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<RagdollController>& t) {
        t.ListFromChildren("_rigidbodies", &RagdollController::_rigidbodies)
            .ListFromChildren("_colliders", &RagdollController::_colliders);
    }

    void EnableRagdoll();

    const std::vector<engine::Ref<engine::Rigidbody>>& Rigidbodies() const { return _rigidbodies; }
    const std::vector<engine::Ref<engine::Collider>>& Colliders() const { return _colliders; }

private:
    std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
    std::vector<engine::Ref<engine::Collider>> _colliders;
};
