/*
 * Passes buff events from the two buffers on to the two panels and fades the whole group through
 * its canvas group. The subscriptions last from OnEnable to OnDisable. The ice, fire and weapon
 * events go through small handlers here that tolerate a missing panel, while the arrow count-down
 * goes straight from the projectiles buffer to the arrows panel.
 */
#include "game/powerups/PowerUpsView.h"

#include "engine/ui/CanvasGroup.h"
#include "game/powerups/ArrowsBuffView.h"
#include "game/powerups/WeaponBuffView.h"
#include "game/weapon/ProjectilesBuffer.h"
#include "game/weapon/WeaponBuffer.h"

void PowerUpsView::Describe(engine::data::TypeBuilder<PowerUpsView>& t) {
    t.Field("_projectilesBuffer", &PowerUpsView::_projectilesBuffer)
        .Field("_weaponBuffer", &PowerUpsView::_weaponBuffer)
        .Field("_arrowsBuffView", &PowerUpsView::_arrowsBuffView)
        .Field("_weaponBuffView", &PowerUpsView::_weaponBuffView)
        .Requires<engine::CanvasGroup>("CanvasGroup");
}

void PowerUpsView::HideAll() { SetAlpha(0.f); }

void PowerUpsView::ShowAll() { SetAlpha(1.f); }

// Leaves the group's alpha alone and has each panel put itself away, so ShowAll is not the way
// back from this.
void PowerUpsView::ForceHideAll() {
    if (auto* view = _arrowsBuffView.Get()) view->ForceHide();
    if (auto* view = _weaponBuffView.Get()) view->ForceHide();
}

void PowerUpsView::OnCreate() { _canvasGroup = GetComponent<engine::CanvasGroup>(); }

void PowerUpsView::OnEnable() {
    if (auto* buffer = _weaponBuffer.Get()) buffer->WeaponBuffed.Subscribe(this, &PowerUpsView::ShowWeaponBuff);
    if (auto* buffer = _projectilesBuffer.Get()) {
        buffer->ActivateIceBuff.Subscribe(this, &PowerUpsView::ShowIceArrowsBuff);
        buffer->ActivateFireBuff.Subscribe(this, &PowerUpsView::ShowFireArrowsBuff);
        // The panel itself is the receiver, so this line needs both the buffer and the panel to be
        // set.
        if (auto* view = _arrowsBuffView.Get()) buffer->DecreaseBuffedArrow.Subscribe(view, &ArrowsBuffView::DecreaseCounter);
    }
}

// Undoes OnEnable pair by pair, with the same receiver and method each time; a new subscription
// needs its line in both places.
void PowerUpsView::OnDisable() {
    if (auto* buffer = _weaponBuffer.Get()) buffer->WeaponBuffed.Unsubscribe(this, &PowerUpsView::ShowWeaponBuff);
    if (auto* buffer = _projectilesBuffer.Get()) {
        buffer->ActivateIceBuff.Unsubscribe(this, &PowerUpsView::ShowIceArrowsBuff);
        buffer->ActivateFireBuff.Unsubscribe(this, &PowerUpsView::ShowFireArrowsBuff);
        if (auto* view = _arrowsBuffView.Get())
            buffer->DecreaseBuffedArrow.Unsubscribe(view, &ArrowsBuffView::DecreaseCounter);
    }
}

void PowerUpsView::ShowIceArrowsBuff(int arrowsAmount) {
    if (auto* view = _arrowsBuffView.Get()) view->ShowIceArrowsBuffCounter(arrowsAmount);
}

void PowerUpsView::ShowFireArrowsBuff(int arrowsAmount) {
    if (auto* view = _arrowsBuffView.Get()) view->ShowFireArrowsBuffCounter(arrowsAmount);
}

void PowerUpsView::ShowWeaponBuff() {
    // Runs only from the weapon buffer's own WeaponBuffed, which is why the buffer is read without
    // a check.
    if (auto* view = _weaponBuffView.Get()) view->Show(_weaponBuffer->BuffTime());
}

void PowerUpsView::SetAlpha(float alpha) {
    // HideAll or ShowAll may be called before OnCreate has run, so the group is looked up here as
    // well.
    if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
    if (auto* group = _canvasGroup.Get()) group->SetAlpha(alpha);
}
