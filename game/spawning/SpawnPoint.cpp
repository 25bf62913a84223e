/*
 * Reads the position from the object's own transform at each call, so moving the object moves
 * later spawns.
 */
#include "game/spawning/SpawnPoint.h"

#include "engine/core/Transform.h"

glm::vec3 SpawnPoint::GetPosition() const { return transform().Position(); }
