/*
 * Marks the arrow as shown and activates its object.
 */
#include "game/enemies/FakeArrow.h"

#include "engine/core/GameObject.h"

void FakeArrow::Enable() {
    _isActive = true;
    gameObject().SetActive(true);
}
