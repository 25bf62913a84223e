/*
 * Turns the zone's start and stop calls into burning on the enemy.
 */
#include "game/projectiles/FireEffect.h"

#include "game/enemies/EnemyDebuff.h"

void FireEffect::StartDebuff(EnemyDebuff& debuff) { debuff.StartBurn(); }

void FireEffect::StopDebuff(EnemyDebuff& debuff) { debuff.StopBurn(); }
