/*
 * Listens on the event bus only between enable and disable, and forwards DoubleWeapon as
 * WeaponBuffed; the waiting itself is left to the listener, WeaponSwitcher.
 */
#include "game/weapon/WeaponBuffer.h"

#include "game/flow/EventManager.h"

void WeaponBuffer::Describe(engine::data::TypeBuilder<WeaponBuffer>& t) { t.Field("_buffTime", &WeaponBuffer::_buffTime); }

void WeaponBuffer::OnEnable() {
    EventManager::AddListener(CustomEventType::DoubleWeapon, this, &WeaponBuffer::BuffWeapon);
}

void WeaponBuffer::OnDisable() {
    EventManager::RemoveListener(CustomEventType::DoubleWeapon, this, &WeaponBuffer::BuffWeapon);
}

void WeaponBuffer::BuffWeapon(const EventParams*) { WeaponBuffed.Raise(); }
