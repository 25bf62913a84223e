/*
 * Shows how far the level has come: Initialize sets the labels and the slider's range and empties
 * the bar, then each move tweens it to a new value. When a move ends with the bar full, the next
 * level's marker takes the current one's sprite.
 */
#include "game/ui/UIGameProgressView.h"

#include <string>

#include "engine/tween/UiTweens.h"

void UIGameProgressView::Describe(engine::data::TypeBuilder<UIGameProgressView>& t) {
    t.Field("_slider", &UIGameProgressView::_slider)
        .Field("_currentLevelText", &UIGameProgressView::_currentLevelText)
        .Field("_nextLevelText", &UIGameProgressView::_nextLevelText)
        .Field("_currentLevelImage", &UIGameProgressView::_currentLevelImage)
        .Field("_nextLevelImage", &UIGameProgressView::_nextLevelImage);
}

void UIGameProgressView::Initialize(int sliderMaxValue, int currentLevelIndex, int nextLevelIndex) {
    if (auto* text = _currentLevelText.Get()) text->SetContent(std::to_string(currentLevelIndex));
    if (auto* text = _nextLevelText.Get()) text->SetContent(std::to_string(nextLevelIndex));
    if (auto* slider = _slider.Get()) {
        slider->SetMaxValue(static_cast<float>(sliderMaxValue));
        slider->SetValue(0.f);
    }
}

void UIGameProgressView::MoveProgressSlider(float moveDuaration, float moveValue) {
    auto* slider = _slider.Get();
    if (!slider) return;
    // An earlier wave's move still running would otherwise end after this one
    // and set the bar back to its own, lower value.
    engine::Tweens::Of(context()).Kill(*slider);
    engine::TweenValue(*slider, moveValue, moveDuaration,
                       {.ease = engine::Ease::Flash, .onComplete = [this] { TryToChangeNextLevelIcon(); }});
}

void UIGameProgressView::TryToChangeNextLevelIcon() {
    const auto* slider = _slider.Get();
    // The comparison is exact, so the last move must aim at the very number given to Initialize as
    // the maximum. Whole enemy counts suit this: a float holds integers exactly up to 16777216.
    // Moves that end short of the maximum leave the icon alone.
    if (!slider || slider->Value() != slider->MaxValue()) return;
    auto* next = _nextLevelImage.Get();
    const auto* current = _currentLevelImage.Get();
    if (next && current) next->SetSprite(current->Sprite());
}
