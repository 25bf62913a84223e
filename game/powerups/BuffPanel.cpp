/*
 * Creation works out both resting places and parks the panel off screen; the slides then move only
 * its x between them.
 */
#include "game/powerups/BuffPanel.h"

#include <utility>

#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"

void BuffPanel::OnCreate() {
    _rect = GetComponent<engine::RectTransform>();
    // Needs the rect found on the line above, or both positions stay 0.
    SetPositions();
}

void BuffPanel::SlideIn() {
    StopSlide();
    if (auto* rect = _rect.Get())
        engine::TweenAnchoredPositionX(*rect, _screenPos, _showDuration, {.ease = engine::Ease::OutBounce});
}

// Without a rect no tween starts, so onComplete is not called.
void BuffPanel::SlideOut(std::function<void()> onComplete) {
    StopSlide();
    if (auto* rect = _rect.Get())
        engine::TweenAnchoredPositionX(*rect, _outScreenPos, _showDuration,
                                       {.ease = engine::Ease::InBack, .onComplete = std::move(onComplete)});
}

void BuffPanel::JumpOut() {
    StopSlide();
    if (auto* rect = _rect.Get()) engine::TweenAnchoredPositionX(*rect, _outScreenPos, 0.f);
}

void BuffPanel::SetPositions() {
    auto* rect = _rect.Get();
    if (!rect) return;
    const float x = rect->AnchoredPosition().x, w = rect->Size().x;
    // A panel laid out at x 100 with width 300 waits at -200 and slides back to 100.
    _outScreenPos = x - w;
    _screenPos = (x - w) + w;
    rect->SetAnchoredPosition({_outScreenPos, rect->AnchoredPosition().y});
}

void BuffPanel::StopSlide() {
    if (auto* rect = _rect.Get()) engine::Tweens::Of(context()).Kill(*rect);
}
