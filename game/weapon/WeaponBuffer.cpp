#include "game/weapon/WeaponBuffer.h"

#include <cmath>
#include <sstream>
#include <string>

#include "game/shared/EventManager.h"

namespace {
// The buff panel counts the time down in whole seconds, so it must be a
// positive number an int holds; an hour is already far past any buff.
std::string BuffTimeProblem(float seconds) {
    if (std::isfinite(seconds) && seconds > 0.f && seconds <= WeaponBuffer::MaxBuffTime) return "";
    std::ostringstream message;
    message << "expected a number of seconds above 0 and at most " << WeaponBuffer::MaxBuffTime << ", found " << seconds;
    return message.str();
}
}  // namespace

void WeaponBuffer::Describe(engine::data::TypeBuilder<WeaponBuffer>& t) {
    t.Field("_buffTime", &WeaponBuffer::_buffTime)
        .Check("_buffTime", [](const WeaponBuffer& b) { return BuffTimeProblem(b._buffTime); });
}

void WeaponBuffer::OnEnable() {
    EventManager::AddListener(CustomEventType::DoubleWeapon, this, &WeaponBuffer::BuffWeapon);
}

void WeaponBuffer::OnDisable() {
    EventManager::RemoveListener(CustomEventType::DoubleWeapon, this, &WeaponBuffer::BuffWeapon);
}

void WeaponBuffer::BuffWeapon(const EventParams*) { WeaponBuffed.Raise(); }
