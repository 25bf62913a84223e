#pragma once
#include "engine/core/Component.h"

class Camera;

// Drops coins and chests for killed enemies; switched on when play starts.
// The drops themselves come with the rewards.
class RewardsSpawner : public engine::Component {};
