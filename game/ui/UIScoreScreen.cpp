/*
 * Moves the score counter sideways between its laid-out place and one width to the right.
 * Initialize computes both places without moving the counter, and the four show and hide calls
 * differ only in the target, duration and ease they hand to MoveTo.
 */
#include "game/ui/UIScoreScreen.h"

#include "engine/tween/UiTweens.h"

void UIScoreScreen::Describe(engine::data::TypeBuilder<UIScoreScreen>& t) {
    t.Field("_score", &UIScoreScreen::_score);
}

void UIScoreScreen::Initialize() {
    auto* score = _score.Get();
    if (!score) return;
    const float width = score->Size().x;
    // At x = -20 with a width of 200, the hidden place is 180 and the shown one -20.
    _scoreOutScreenPosX = score->AnchoredPosition().x + width;
    _scoreScreenPosX = _scoreOutScreenPosX - width;
}

void UIScoreScreen::Show() { MoveTo(_scoreScreenPosX, DefaultAnimDuration, engine::Ease::OutBounce); }

void UIScoreScreen::Hide() { MoveTo(_scoreOutScreenPosX, DefaultAnimDuration, engine::Ease::Linear); }

void UIScoreScreen::ForceShow() { MoveTo(_scoreScreenPosX, 0.f, engine::DefaultEase); }

void UIScoreScreen::ForceHide() { MoveTo(_scoreOutScreenPosX, 0.f, engine::DefaultEase); }

void UIScoreScreen::MoveTo(float x, float duration, engine::Ease ease) {
    auto* score = _score.Get();
    if (!score) return;
    engine::Tweens::Of(context()).Kill(*score);
    engine::TweenAnchoredPositionX(*score, x, duration, {.ease = ease});
}
