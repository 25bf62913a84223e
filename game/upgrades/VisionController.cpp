/*
 * Turns game events into calls that set the angle of two cones and switch their meshes on and off.
 * The angle is worked out at creation, both cones are hidden at the first frame, and GameStarted
 * then shows the first one. A volley hides them and starts a routine that shows them again after
 * the delay sent with Shoot. The handle in _showAfterReload links the two halves: HideVision
 * replaces it, and HideAllVision stops it.
 */
#include "game/upgrades/VisionController.h"

#include "engine/render/VisionCone.h"
#include "game/player/PlayerHealth.h"
#include "game/shared/GameStarter.h"
#include "game/shared/LevelChoice.h"
#include "game/weapon/Shooter.h"
#include "game/weapon/WeaponSwitcher.h"

void VisionController::Describe(engine::data::TypeBuilder<VisionController>& t) {
    t.Field("_singleBalistaVision", &VisionController::_singleBalistaVision)
        .Field("_doubleBalistaVision", &VisionController::_doubleBalistaVision)
        .Field("_shooter", &VisionController::_shooter)
        .Field("_weaponSwitcher", &VisionController::_weaponSwitcher)
        .Constructor(&VisionController::Constructor, {{"gameStarter"}, {"health"}});
}

void VisionController::Constructor(GameStarter* gameStarter, PlayerHealth* health) {
    _gameStarter = gameStarter;
    _health = health;
}

void VisionController::OnCreate() { ChangeCurrentRange(); }

void VisionController::OnEnable() {
    // Every subscription here has its match in OnDisable, so a new one must be added to both. An
    // unset reference leaves out only its own reaction, and the others still work.
    if (auto* starter = _gameStarter.Get()) starter->GameStarted.Subscribe(this, &VisionController::ShowFirstVision);
    if (auto* switcher = _weaponSwitcher.Get()) switcher->SwitchOnSingle.Subscribe(this, &VisionController::HideSecondVision);
    if (auto* switcher = _weaponSwitcher.Get()) switcher->SwitchOnDouble.Subscribe(this, &VisionController::ShowSecondVision);
    if (auto* health = _health.Get()) health->Dead.Subscribe(this, &VisionController::HideAllVision);
    if (auto* shooter = _shooter.Get()) shooter->Shoot.Subscribe(this, &VisionController::HideVision);
}

void VisionController::OnDisable() {
    if (auto* starter = _gameStarter.Get()) starter->GameStarted.Unsubscribe(this, &VisionController::ShowFirstVision);
    if (auto* switcher = _weaponSwitcher.Get()) switcher->SwitchOnSingle.Unsubscribe(this, &VisionController::HideSecondVision);
    if (auto* switcher = _weaponSwitcher.Get()) switcher->SwitchOnDouble.Unsubscribe(this, &VisionController::ShowSecondVision);
    if (auto* health = _health.Get()) health->Dead.Unsubscribe(this, &VisionController::HideAllVision);
    if (auto* shooter = _shooter.Get()) shooter->Shoot.Unsubscribe(this, &VisionController::HideVision);
}

void VisionController::OnFirstFrame() { HideAllVision(); }

void VisionController::ChangeCurrentRange() {
    // Three saved arrows, for example, give 16 degrees. A count outside 1 to 5 keeps the angle
    // already held, which is 0 until a listed count has been read, and that angle is still passed
    // to the cones below.
    switch (SavedArrowsAmount()) {
        case 1: _currentRange = _oneArrowRange; break;
        case 2: _currentRange = _twoArrowRange; break;
        case 3: _currentRange = _threeArrowRange; break;
        case 4: _currentRange = _foureArrowRange; break;
        case 5: _currentRange = _fiveArrowRange; break;
        default: break;
    }
    // Both cones get the angle, drawn or not, so the second is already right when a weapon switch
    // shows it.
    if (auto* cone = _singleBalistaVision.Get()) cone->SetAngle(_currentRange);
    if (auto* cone = _doubleBalistaVision.Get()) cone->SetAngle(_currentRange);
}

// A re-show still pending from a reload would put the cone back over the
// fallen or sunken ballista, so it is called off too.
void VisionController::HideAllVision() {
    StopRoutine(_showAfterReload);
    SetDrawn(_singleBalistaVision, false);
    SetDrawn(_doubleBalistaVision, false);
}

void VisionController::ShowFirstVision() { SetDrawn(_singleBalistaVision, true); }

void VisionController::ShowSecondVision() { SetDrawn(_doubleBalistaVision, true); }

void VisionController::HideSecondVision() { SetDrawn(_doubleBalistaVision, false); }

void VisionController::HideVision(float delay) {
    SetDrawn(_singleBalistaVision, false);
    if (DoubleBalistaIsActive()) SetDrawn(_doubleBalistaVision, false);
    // Only one re-show is pending at a time, the one HideAllVision calls off.
    StopRoutine(_showAfterReload);
    _showAfterReload = ShowAfterReload(delay);
    StartRoutine(_showAfterReload);
}

engine::Routine VisionController::ShowAfterReload(float delay) {
    // The wait is as long as the shooter's own pause between Shoot and Empty, since both use the
    // delay carried by Shoot: with 0.4 the cones stay off for 0.4 seconds.
    co_await engine::WaitForSeconds(delay);
    SetDrawn(_singleBalistaVision, true);
    // Asked again after the wait and not remembered from HideVision, because the weapon may have
    // changed in between. The second cone follows the body in use now.
    if (DoubleBalistaIsActive()) SetDrawn(_doubleBalistaVision, true);
}

void VisionController::SetDrawn(engine::Ref<engine::VisionCone>& cone, bool drawn) {
    if (auto* c = cone.Get()) c->SetDrawMesh(drawn);
}

bool VisionController::DoubleBalistaIsActive() const {
    // Without a switcher the answer is false, so volleys hide and show the first cone only.
    auto* switcher = _weaponSwitcher.Get();
    return switcher && switcher->DoubleBalistaIsActive();
}
