#include "game/powerups/WeaponBuffView.h"

#include <cmath>

#include "engine/core/Context.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void WeaponBuffView::Describe(engine::data::TypeBuilder<WeaponBuffView>& t) {
    t.Field("_buffTimer", &WeaponBuffView::_buffTimer).Requires<engine::RectTransform>("RectTransform");
}

std::string WeaponBuffView::Rounded(float seconds) {
    // nearbyint rounds halves to even in the default rounding mode; the cast
    // turns a -0 at the very end into a plain 0.
    return std::to_string(static_cast<long long>(std::nearbyint(seconds)));
}

// A second buff while counting starts again from the full time and from white.
void WeaponBuffView::Show(float buffTime) {
    StopSlide();
    _timer = buffTime;
    auto* text = _buffTimer.Get();
    if (text) {
        engine::Tweens::Of(context()).Kill(*text);
        text->SetColor(White);
    }
    ShowTimer();
    _buffTime = true;
    SlideIn();
    if (text) engine::TweenColor(*text, Red, buffTime, {.ease = engine::Ease::Linear});
}

void WeaponBuffView::ForceHide() {
    StopSlide();
    if (auto* text = _buffTimer.Get()) engine::Tweens::Of(context()).Kill(*text);
    JumpOut();
}

void WeaponBuffView::OnFrame() {
    if (!_buffTime) return;
    UpdateTimer();
    if (_timer <= 0.f) BuffEnd();
}

void WeaponBuffView::UpdateTimer() {
    _timer -= context().time().DeltaTime();
    ShowTimer();
}

void WeaponBuffView::BuffEnd() {
    _buffTime = false;
    Hide();
}

// The colour stops where it is once the panel is out.
void WeaponBuffView::Hide() {
    SlideOut([this] {
        if (auto* text = _buffTimer.Get()) engine::Tweens::Of(context()).Kill(*text);
    });
}

void WeaponBuffView::ShowTimer() {
    if (auto* text = _buffTimer.Get()) text->SetContent(Rounded(_timer));
}
