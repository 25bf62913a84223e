/*
 * Shows and hides the input panel by scaling it to 1 or 0 with zero-length tweens. Initialize goes
 * through Hide, so the panel starts out flattened.
 */
#include "game/ui/UIInputScreen.h"

#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"

void UIInputScreen::Describe(engine::data::TypeBuilder<UIInputScreen>& t) {
    t.Field("_panel", &UIInputScreen::_panel);
}

void UIInputScreen::Initialize() { Hide(); }

void UIInputScreen::Show() {
    if (auto* panel = _panel.Get()) engine::TweenScale(panel->transform(), DefaultScale, 0.f);
}

void UIInputScreen::Hide() {
    if (auto* panel = _panel.Get()) engine::TweenScale(panel->transform(), HiddenScale, 0.f);
}
