#include "game/rewards/UIScoreView.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/shared/NumberChange.h"

void UIScoreView::Describe(engine::data::TypeBuilder<UIScoreView>& t) { t.Field("_scoreText", &UIScoreView::_scoreText); }

void UIScoreView::Initialize(int32_t currentScore) {
    if (auto* text = _scoreText.Get()) text->SetContent(std::to_string(currentScore));
}

void UIScoreView::AddScore(int32_t currentScore) { UpdateView(currentScore, Yellow); }

void UIScoreView::DecreaseScore(int32_t currentScore) { UpdateView(currentScore, Red); }

// The colour and digit tweens of an earlier change run on beside the new ones;
// only the tweens of the view's own transform are cut short.
void UIScoreView::UpdateView(int32_t currentScore, const glm::vec4& color) {
    engine::Tweens::Of(context()).Kill(transform());
    engine::Text* text = _scoreText.Get();
    if (!text) return;
    text->transform().SetLocalScale(glm::vec3(1.f));
    PlayNumberChange(*text, std::to_string(currentScore), color, _textAnimDuration, PunchVector());
}
