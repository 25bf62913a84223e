/*
 * Applies the turn in frame-time steps, so its speed does not depend on the frame rate.
 */
#include "game/weapon/Rotator.h"

#include "engine/core/Context.h"

void Rotator::Disable() {
    _rotate = false;
    SetEnabled(false);
}

void Rotator::OnFrame() {
    if (_rotate) Rotate();
}

void Rotator::Rotate() {
    transform().Rotate(_rotateVector * (_rotationSpeed * context().time().DeltaTime()), engine::Space::Self);
}
