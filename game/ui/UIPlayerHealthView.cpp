/*
 * Draws the player's health as a front bar with a second bar trailing behind it, over a
 * background. Upgrades set the length of all three, while damage and healing move the front and
 * trailing bars to the share of that length still filled. PlayerHealth's callbacks drive it, and
 * the length must be worked out before a share of it can be shown, which the first frame sees to.
 */
#include "game/ui/UIPlayerHealthView.h"

#include <algorithm>
#include <cstdint>

#include "engine/tween/UiTweens.h"
#include "game/player/PlayerHealth.h"
#include "game/shared/LevelChoice.h"
#include "game/shared/SavedProgress.h"

void UIPlayerHealthView::Describe(engine::data::TypeBuilder<UIPlayerHealthView>& t) {
    t.Field("_health", &UIPlayerHealthView::_health)
        .Field("_healthBar", &UIPlayerHealthView::_healthBar)
        .Field("_damageBar", &UIPlayerHealthView::_damageBar)
        .Field("_healthBarBackground", &UIPlayerHealthView::_healthBarBackground);
}

void UIPlayerHealthView::OnEnable() {
    if (auto* health = _health.Get()) {
        health->TookHeal.Subscribe(this, &UIPlayerHealthView::HealImpact);
        health->TookDamage.Subscribe(this, &UIPlayerHealthView::DamageImpact);
        health->HealthUpgrades.Subscribe(this, &UIPlayerHealthView::UpdateSliderValue);
    }
}

void UIPlayerHealthView::OnDisable() {
    if (auto* health = _health.Get()) {
        health->TookHeal.Unsubscribe(this, &UIPlayerHealthView::HealImpact);
        health->TookDamage.Unsubscribe(this, &UIPlayerHealthView::DamageImpact);
        health->HealthUpgrades.Unsubscribe(this, &UIPlayerHealthView::UpdateSliderValue);
    }
}

void UIPlayerHealthView::OnFirstFrame() { UpdateSliderValue(); }

// Only the alpha changes: the view stays subscribed, so fills go on following the health while
// hidden and are right when Show is called.
void UIPlayerHealthView::Hide() {
    for (auto* image : {_healthBar.Get(), _damageBar.Get(), _healthBarBackground.Get()})
        if (image) image->SetAlpha(0.f);
}

void UIPlayerHealthView::Show() {
    if (auto* image = _healthBar.Get()) image->SetAlpha(_healthImageFade);
    if (auto* image = _damageBar.Get()) image->SetAlpha(_damageImageFade);
    if (auto* image = _healthBarBackground.Get()) image->SetAlpha(_backgroundImageFade);
}

// The saved level comes from a file a player can edit: below 0 it counts as
// none, as the player's health counts it, and the bar never grows past its
// full length, so that a huge level still shows the health going down.
void UIPlayerHealthView::UpdateSliderValue() {
    const int64_t level = SavedHealthLevel();
    // Worked out in double and cut to the limit before the cast to float. With a minimum of 0.4, a
    // step of 0.1 and a maximum of 1, level 3 gives 0.7, while level 50 gives 5.4 and is cut to 1.
    const double length = static_cast<double>(_sliderMinValue) + static_cast<double>(_upgradeStep) * static_cast<double>(level);
    _sliderCurrentMaxValue = static_cast<float>(std::min(length, static_cast<double>(_sliderMaxValue)));
    for (auto* image : {_healthBar.Get(), _damageBar.Get(), _healthBarBackground.Get()})
        if (image) image->SetFillAmount(_sliderCurrentMaxValue);
}

void UIPlayerHealthView::DamageImpact() { ChangeHealthAfterDamage(); }

void UIPlayerHealthView::HealImpact() { ChangeHealthAfterHeal(); }

void UIPlayerHealthView::ChangeHealthAfterDamage() {
    const float value = GetCurrentSliderValue();
    if (auto* bar = _healthBar.Get()) {
        // A heal may still be growing this bar; left running, it would overwrite the lower value
        // set below.
        engine::Tweens::Of(context()).Kill(*bar);
        bar->SetFillAmount(value);
    }
    if (auto* damage = _damageBar.Get())
        engine::TweenFillAmount(*damage, value, _animDuration, {.ease = engine::Ease::Flash});
}

void UIPlayerHealthView::ChangeHealthAfterHeal() {
    const float value = GetCurrentSliderValue();
    auto* bar = _healthBar.Get();
    if (!bar) return;
    engine::Tweens::Of(context()).Kill(*bar);
    // The reverse of damage: the front bar grows first and the trailing one jumps to it at the
    // end. The callback holds its own reference to the trailing bar and checks it again, as the
    // image may be gone by then.
    engine::TweenFillAmount(*bar, value, _animDuration, {.ease = engine::Ease::Flash, .onComplete = [trailing = _damageBar, value] {
                                                             if (auto* damage = trailing.Get()) damage->SetFillAmount(value);
                                                         }});
}

float UIPlayerHealthView::GetCurrentSliderValue() const {
    const PlayerHealth* health = _health.Get();
    // Written as a negation so that a NaN maximum is caught along with zero and negative ones,
    // before the division.
    if (!health || !(health->MaxHealth() > 0.f)) return 0.f;
    // Scales the health ratio by the bar's present share of its full length. With a maximum of 1
    // and a current length of 0.6, health of 50 out of 100 gives 0.5 / (1 / 0.6) = 0.3, half of
    // the visible bar.
    return health->CurrentHealth() / health->MaxHealth() / (_sliderMaxValue / _sliderCurrentMaxValue);
}
