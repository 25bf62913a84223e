/*
 * Flashes an overlay image whenever the player's health reports damage. The health object is
 * injected through Constructor, which must run before OnEnable, since a null reference there means
 * no subscription is made.
 */
#include "game/ui/UIDamageImpact.h"

#include "engine/tween/UiTweens.h"
#include "game/player/PlayerHealth.h"

void UIDamageImpact::Describe(engine::data::TypeBuilder<UIDamageImpact>& t) {
    t.Field("_damageImpact", &UIDamageImpact::_damageImpact).Constructor(&UIDamageImpact::Constructor, {{"health"}});
}

void UIDamageImpact::Constructor(PlayerHealth* health) { _health = health; }

void UIDamageImpact::OnEnable() {
    if (auto* health = _health.Get()) health->TookDamage.Subscribe(this, &UIDamageImpact::ShowImpact);
}

void UIDamageImpact::OnDisable() {
    if (auto* health = _health.Get()) health->TookDamage.Unsubscribe(this, &UIDamageImpact::ShowImpact);
}

void UIDamageImpact::ShowImpact() {
    auto* image = _damageImpact.Get();
    if (!image) return;
    // A strike during a running flash stops it first, so that two tweens never drive the same
    // alpha; the new rise then heads for 0.1 again and its completion fades back to 0, each leg
    // taking 0.05 s.
    engine::Tweens::Of(context()).Kill(*image);
    engine::TweenAlpha(*image, _maxFade, _animDuration, {.ease = engine::Ease::InOutExpo, .onComplete = [flash = _damageImpact, fade = _minFade, duration = _animDuration] {
                           // The image may outlive this component; the completion holds only it.
                           if (auto* overlay = flash.Get())
                               engine::TweenAlpha(*overlay, fade, duration, {.ease = engine::Ease::InOutExpo});
                       }});
}
