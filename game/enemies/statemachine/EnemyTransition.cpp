/*
 * Keeps the player in a ref that derived transitions read back through Target.
 */
#include "game/enemies/statemachine/EnemyTransition.h"

#include "game/player/Player.h"

namespace StateMachine::Enemy {

void EnemyTransition::Initialize(Player* target) { _target = target; }

Player* EnemyTransition::Target() const { return _target.Get(); }

}  // namespace StateMachine::Enemy
