#pragma once
#include "engine/core/Component.h"

// Marks an object as a slot an arrow lies on.
class ProjectilePosition : public engine::Component {};
