/*
 * Turns the zone's start and stop calls into freezing on the enemy.
 */
#include "game/projectiles/IceEffect.h"

#include "game/enemies/EnemyDebuff.h"

void IceEffect::StartDebuff(EnemyDebuff& debuff) { debuff.StartFrozen(); }

void IceEffect::StopDebuff(EnemyDebuff& debuff) { debuff.StopFrozen(); }
