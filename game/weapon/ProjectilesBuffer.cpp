/*
 * Runs a buff as a countdown of volleys. A bus event enters through IceBuff or FireBuff, and
 * StartBuff then announces it, changes the arrows on all listed bodies and sets the count. Each
 * Shoot lowers the count, and the one that brings it to zero starts the delayed return to ordinary
 * arrows. A count of zero therefore means that no buffed volleys are left, though the last reload
 * may still be running.
 */
#include "game/weapon/ProjectilesBuffer.h"

#include <string>

#include "game/projectiles/Projectile.h"
#include "game/shared/EventManager.h"
#include "game/weapon/ProjectilesSwitcher.h"
#include "game/weapon/Shooter.h"

namespace {
// A buff of no volleys would never count down to its end.
std::string VolleysProblem(int amount) {
    // With an amount of 0, DecreaseBuffedArrows would return at its first line, BuffIsOver would
    // not start, and the bodies would keep the buffed arrows.
    if (amount >= 1) return "";
    return "expected a whole number of volleys of at least 1, found " + std::to_string(amount);
}
}  // namespace

void ProjectilesBuffer::Describe(engine::data::TypeBuilder<ProjectilesBuffer>& t) {
    t.Field("_projectilesSwitchers", &ProjectilesBuffer::_projectilesSwitchers)
        .Field("_projectiles", &ProjectilesBuffer::_projectiles)
        .Field("_iceBuffAmount", &ProjectilesBuffer::_iceBuffAmount)
        .Field("_fireBuffAmount", &ProjectilesBuffer::_fireBuffAmount)
        .Requires<Shooter>("Shooter")
        // The kinds are taken by fixed place: ordinary, ice, fire.
        .Check("_projectiles",
               [](const ProjectilesBuffer& b) -> std::string {
                   // SwitchAll reads the list with fixed indexes up to 2, and at() throws when the
                   // index is past the end.
                   if (b._projectiles.size() != 3)
                       return "expected three arrow templates (ordinary, ice, fire), found " +
                              std::to_string(b._projectiles.size());
                   for (size_t i = 0; i < b._projectiles.size(); ++i)
                       if (!b._projectiles[i]) return "expected an arrow template at item " + std::to_string(i) + ", found null";
                   return "";
               })
        .Check("_iceBuffAmount", [](const ProjectilesBuffer& b) { return VolleysProblem(b._iceBuffAmount); })
        .Check("_fireBuffAmount", [](const ProjectilesBuffer& b) { return VolleysProblem(b._fireBuffAmount); });
}

void ProjectilesBuffer::OnCreate() { _shooter = GetComponent<Shooter>(); }

void ProjectilesBuffer::OnEnable() {
    if (auto* shooter = _shooter.Get()) shooter->Shoot.Subscribe(this, &ProjectilesBuffer::DecreaseBuffedArrows);
    EventManager::AddListener(CustomEventType::IceArrows, this, &ProjectilesBuffer::IceBuff);
    EventManager::AddListener(CustomEventType::FireArrows, this, &ProjectilesBuffer::FireBuff);
}

void ProjectilesBuffer::OnDisable() {
    if (auto* shooter = _shooter.Get()) shooter->Shoot.Unsubscribe(this, &ProjectilesBuffer::DecreaseBuffedArrows);
    EventManager::RemoveListener(CustomEventType::IceArrows, this, &ProjectilesBuffer::IceBuff);
    EventManager::RemoveListener(CustomEventType::FireArrows, this, &ProjectilesBuffer::FireBuff);
}

void ProjectilesBuffer::IceBuff(const EventParams*) { StartBuff(ActivateIceBuff, _iceBuffAmount, _iceArrowIndex); }

void ProjectilesBuffer::FireBuff(const EventParams*) { StartBuff(ActivateFireBuff, _fireBuffAmount, _fireArrowIndex); }

void ProjectilesBuffer::DecreaseBuffedArrows(float reloadDealy) {
    // Ordinary volleys raise Shoot too. Without this return they would push the count below zero
    // and report negative numbers to the listeners.
    if (_buffedArrowsAmount == 0) return;
    --_buffedArrowsAmount;
    DecreaseBuffedArrow.Raise(_buffedArrowsAmount);
    if (_buffedArrowsAmount == 0) {
        // A buff of 5 reports 4, 3, 2, 1 and 0, and the end is started by the fifth volley, with
        // that volley's own reload delay.
        _buffIsOver = BuffIsOver(reloadDealy);
        StartRoutine(_buffIsOver);
    }
}

// An earlier buff's end still waiting would put ordinary arrows on the bodies
// while this buff's count runs, so it is called off.
void ProjectilesBuffer::StartBuff(engine::Callback<int>& announce, int amount, int arrowIndex) {
    StopRoutine(_buffIsOver);
    announce.Raise(amount);
    SwitchAll(arrowIndex);
    // The new amount replaces what is left and is not added to it: a buff of 5 taken with 2
    // volleys left gives 5, not 7.
    _buffedArrowsAmount = amount;
}

void ProjectilesBuffer::SwitchAll(int arrowIndex) {
    const auto& projectile = _projectiles.at(static_cast<size_t>(arrowIndex));
    for (const auto& ref : _projectilesSwitchers)
        if (auto* switcher = ref.Get()) switcher->SwitchProjectiles(projectile);
}

engine::Routine ProjectilesBuffer::BuffIsOver(float reloadDelay) {
    co_await engine::WaitForSeconds(reloadDelay);
    // The shooter raises Empty after the same delay. Whichever comes first, the bodies end up with
    // ordinary arrows, because SwitchProjectiles both stores the kind and reloads at once.
    SwitchAll(_defaultArrowIndex);
}
