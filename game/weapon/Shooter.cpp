/*
 * Turns taps into timed volleys for the bodies, cones and buffs that subscribe to its events.
 * GameStarted sets the delay and starts the turning. After that, each accepted tap runs
 * ProcessShoot once, and _processShoot keeps a second one from overlapping it.
 */
#include "game/weapon/Shooter.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/services/Audio.h"
#include "engine/services/Haptics.h"
#include "game/shared/GameCues.h"
#include "game/shared/GameStarter.h"
#include "game/shared/SavedProgress.h"
#include "game/weapon/Rotator.h"
#include "game/weapon/UIInputPanel.h"
#include "game/weapon/WeaponSwitcher.h"

void Shooter::Describe(engine::data::TypeBuilder<Shooter>& t) {
    t.Field("_input", &Shooter::_input)
        .Field("_rotator", &Shooter::_rotator)
        .Constructor(&Shooter::Constructor, {{"gameStarter"}});
}

void Shooter::Constructor(GameStarter* gameStarter) { _gameStarter = gameStarter; }

void Shooter::OnCreate() { _weaponSwitcher = GetComponent<WeaponSwitcher>(); }

void Shooter::OnEnable() {
    if (auto* starter = _gameStarter.Get()) starter->GameStarted.Subscribe(this, &Shooter::Initialize);
    if (auto* input = _input.Get()) input->PointerDown.Subscribe(this, &Shooter::TryShoot);
}

void Shooter::OnDisable() {
    if (auto* starter = _gameStarter.Get()) starter->GameStarted.Unsubscribe(this, &Shooter::Initialize);
    if (auto* input = _input.Get()) input->PointerDown.Unsubscribe(this, &Shooter::TryShoot);
}

void Shooter::Initialize() {
    SetShootDelay();
    if (auto* rotator = _rotator.Get()) rotator->StartRotate();
}

void Shooter::SetShootDelay() {
    // Level 4 takes 4 times 0.025 off the starting 0.4, which leaves 0.3 seconds, and level 16
    // reaches zero. Levels below 1 change nothing.
    const int level = SavedProgress::ShootingSpeedLevel();
    // From level 17 on (an edited save or --pref) the delay would go below
    // zero; it stops at zero.
    if (level >= 1) _shootDelay = std::max(0.f, _shootDelay - _changeDelayStep * static_cast<float>(level));
}

void Shooter::TryShoot() {
    if (_processShoot) return;
    if (auto* switcher = _weaponSwitcher.Get(); switcher && switcher->SwitchingWeapon()) return;
    context().services().Get<engine::Haptics>().Light();
    context().services().Get<engine::Audio>().Play(AudioCueOf(GameCue::Fire));
    StartRoutine(ProcessShoot());
}

engine::Routine Shooter::ProcessShoot() {
    // Raised before the first wait, so a tap during the delay is turned away by TryShoot.
    _processShoot = true;
    // Turning stops before Shoot is raised, so the aim holds still for the volley.
    if (auto* rotator = _rotator.Get()) rotator->StopRotate();
    Shoot.Raise(_shootDelay);
    co_await engine::WaitForSeconds(_shootDelay);
    Empty.Raise();
    if (auto* rotator = _rotator.Get()) rotator->StartRotate();
    // Cleared last, so no new volley is accepted until Empty has been raised and the turning has
    // resumed.
    _processShoot = false;
}
