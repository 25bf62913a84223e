/*
 * Runs the shield as a set, switching the satellites and the ring's rotation together. Creation
 * ties each satellite to the ring and leaves it idle; the bus event then shows them and sets the
 * count, and each Destroyed callback lowers that count until the rotation stops. The bus listener
 * and the callbacks are held only while the component is enabled.
 */
#include "game/powerups/SatelitsBuff.h"

#include "engine/core/GameObject.h"
#include "game/powerups/Satelit.h"
#include "game/shared/EventManager.h"
#include "game/weapon/Rotator.h"

void SatelitsBuff::Describe(engine::data::TypeBuilder<SatelitsBuff>& t) {
    t.ListFromChildren("_satelits", &SatelitsBuff::_satelits, false).Field("_rotator", &SatelitsBuff::_rotator);
}

void SatelitsBuff::HideSatelits() {
    for (const auto& satelit : _satelits)
        if (auto* s = satelit.Get()) s->gameObject().SetActive(false);
}

void SatelitsBuff::OnCreate() {
    auto* rotator = _rotator.Get();
    for (const auto& satelit : _satelits) {
        auto* s = satelit.Get();
        if (!s) continue;
        // Initialize has to come before the first Show, since it records the place Show returns
        // the satellite to.
        if (rotator) s->Initialize(rotator->transform());
        s->Hide();
    }
}

void SatelitsBuff::OnEnable() {
    for (const auto& satelit : _satelits)
        if (auto* s = satelit.Get()) s->Destroyed.Subscribe(this, &SatelitsBuff::SatelitDestroyed);
    EventManager::AddListener(CustomEventType::Satelit, this, &SatelitsBuff::ShowSatelits);
}

void SatelitsBuff::OnDisable() {
    for (const auto& satelit : _satelits)
        if (auto* s = satelit.Get()) s->Destroyed.Unsubscribe(this, &SatelitsBuff::SatelitDestroyed);
    EventManager::RemoveListener(CustomEventType::Satelit, this, &SatelitsBuff::ShowSatelits);
}

// Again while some are still in the ring: the count is full again and every
// satellite goes back to its place.
void SatelitsBuff::ShowSatelits(const EventParams* /*payload*/) {
    if (auto* rotator = _rotator.Get()) rotator->StartRotate();
    _activeSatelitsAmount = static_cast<int>(_satelits.size());
    for (const auto& satelit : _satelits)
        if (auto* s = satelit.Get()) s->Show();
}

void SatelitsBuff::SatelitDestroyed() {
    // With three satellites the count goes 3, 2, 1, 0, and the third callback stops the ring.
    _activeSatelitsAmount -= 1;
    if (_activeSatelitsAmount == 0)
        if (auto* rotator = _rotator.Get()) rotator->StopRotate();
}
