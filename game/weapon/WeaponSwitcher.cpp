/*
 * Runs the timed swap between two bodies as one stored routine. WeaponBuffed leads to
 * TakeDoubleWeapon, which replaces and starts that routine; the routine puts the double body on,
 * waits the buff's time and puts the single one back. Both directions go through Activate, which
 * sets the two bodies together.
 */
#include "game/weapon/WeaponSwitcher.h"

#include "game/weapon/Balista.h"
#include "game/weapon/WeaponBuffer.h"

void WeaponSwitcher::Describe(engine::data::TypeBuilder<WeaponSwitcher>& t) {
    t.Field("_singleBalista", &WeaponSwitcher::_singleBalista)
        .Field("_doubleBalista", &WeaponSwitcher::_doubleBalista)
        .Requires<WeaponBuffer>("WeaponBuffer");
}

void WeaponSwitcher::OnCreate() {
    _buffer = GetComponent<WeaponBuffer>();
    if (auto* buffer = _buffer.Get()) _timeBetweenSwitches = buffer->BuffTime();
    _switchWeapons = SwitchWeapons();
}

void WeaponSwitcher::OnEnable() {
    if (auto* buffer = _buffer.Get()) buffer->WeaponBuffed.Subscribe(this, &WeaponSwitcher::TakeDoubleWeapon);
}

void WeaponSwitcher::OnDisable() {
    if (auto* buffer = _buffer.Get()) buffer->WeaponBuffed.Unsubscribe(this, &WeaponSwitcher::TakeDoubleWeapon);
}

void WeaponSwitcher::OnFirstFrame() { SwitchOnSingleWeapon(); }

bool WeaponSwitcher::DoubleBalistaIsActive() const {
    auto* body = _doubleBalista.Get();
    return body && body->gameObject().ActiveSelf();
}

// The routine is stopped first, so no pending wait swaps the bodies again later.
void WeaponSwitcher::Disable() {
    StopRoutine(_switchWeapons);
    SwitchOnSingleWeapon();
    SetEnabled(false);
}

// A pick during a buff starts the whole time again from now.
void WeaponSwitcher::TakeDoubleWeapon() {
    ResetSwitchCoroutine();
    StartRoutine(_switchWeapons);
}

// With a 5 s buff, picks at 0 s and 3 s end it at 8 s: without this stop the first wait would
// bring the single body back at 5 s.
void WeaponSwitcher::ResetSwitchCoroutine() {
    StopRoutine(_switchWeapons);
    _switchWeapons = SwitchWeapons();
}

engine::Routine WeaponSwitcher::SwitchWeapons() {
    SwitchOnDoubleWeapon();
    co_await engine::WaitForSeconds(_timeBetweenSwitches);
    SwitchOnSingleWeapon();
}

void WeaponSwitcher::SwitchOnDoubleWeapon() {
    SwitchOnDouble.Raise();
    Activate(_doubleBalista.Get(), _singleBalista.Get());
}

void WeaponSwitcher::SwitchOnSingleWeapon() {
    SwitchOnSingle.Raise();
    Activate(_singleBalista.Get(), _doubleBalista.Get());
}

// The flag spans both calls, and Shooter drops presses while it is set; a null body is skipped.
void WeaponSwitcher::Activate(Balista* on, Balista* off) {
    _switchingWeapon = true;
    if (on) on->gameObject().SetActive(true);
    if (off) off->gameObject().SetActive(false);
    _switchingWeapon = false;
}
