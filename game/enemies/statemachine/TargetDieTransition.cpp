/*
 * Raises the flag from the player's death event instead of polling, holding the subscription from
 * Initialize until switch-off.
 */
#include "game/enemies/statemachine/TargetDieTransition.h"

#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"

void TargetDieTransition::Initialize(Player* target) {
    EnemyTransition::Initialize(target);
    // A second Initialize without a switch-off in between must not listen twice.
    DropSubscription();
    // A null target clears the ref, so nothing is subscribed and a later drop does nothing.
    _health = target ? target->Health() : nullptr;
    if (auto* health = _health.Get()) health->Dead.Subscribe(AsTransition(), &EnemyTransition::ReadyToTransit);
}

void TargetDieTransition::OnDisable() { DropSubscription(); }

void TargetDieTransition::DropSubscription() {
    if (auto* health = _health.Get()) health->Dead.Unsubscribe(AsTransition(), &EnemyTransition::ReadyToTransit);
}
