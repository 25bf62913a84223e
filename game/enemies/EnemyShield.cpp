/*
 * Sets a flag on the first Break so that later calls leave the pieces alone.
 */
#include "game/enemies/EnemyShield.h"

void EnemyShield::Break() {
    if (_broken) return;
    _broken = true;
    for (auto& piece : _pieces)
        if (auto* p = piece.Get()) p->GetFreedom(_breakPower);
}
