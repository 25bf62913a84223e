/*
 * Answers a click on the object's button with a light haptic and a shrink that bounces back. The
 * button is looked up in OnCreate, and clicks are heard between OnEnable and OnDisable.
 */
#include "game/ui/UIButtonImpact.h"

#include "engine/core/Context.h"
#include "engine/services/Haptics.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"

void UIButtonImpact::Describe(engine::data::TypeBuilder<UIButtonImpact>& t) {
    t.Requires<engine::Button>("Button");
}

void UIButtonImpact::OnCreate() { _button = GetComponent<engine::Button>(); }

void UIButtonImpact::OnEnable() {
    if (auto* button = _button.Get()) button->Click.Subscribe(this, &UIButtonImpact::ButtonImpact);
}

void UIButtonImpact::OnDisable() {
    if (auto* button = _button.Get()) button->Click.Unsubscribe(this, &UIButtonImpact::ButtonImpact);
}

void UIButtonImpact::ButtonImpact() {
    context().services().Get<engine::Haptics>().Light();
    // The return starts from the first tween's completion because both drive the same scale and
    // would compete if started together.
    engine::TweenScale(transform(), _buttonSmall, _animDuration, {.onComplete = [this] {
                           engine::TweenScale(transform(), _originalScale, _timeBeforeAction,
                                              {.ease = engine::Ease::OutBounce});
                       }});
}
