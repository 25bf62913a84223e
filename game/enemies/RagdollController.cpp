/*
 * Hands the body to physics: colliders are enabled first, then the rigidbodies stop being
 * kinematic.
 */
#include "game/enemies/RagdollController.h"

void RagdollController::EnableRagdoll() {
    for (auto& collider : _colliders)
        if (auto* c = collider.Get()) c->SetEnabled(true);
    for (auto& body : _rigidbodies)
        if (auto* b = body.Get()) b->SetIsKinematic(false);
}
