/*
 * Creation records the resting height and starts the rise; when the move ends, the health view
 * returns and ShowAnimationComplete is raised. HidePlayer runs the other way, back to the recorded
 * height.
 */
#include "game/flow/PlayerShowAnimation.h"

#include "engine/tween/TransformTweens.h"
#include "game/powerups/SatelitsBuff.h"
#include "game/ui/UIPlayerHealthView.h"
#include "game/upgrades/VisionController.h"

void PlayerShowAnimation::Describe(engine::data::TypeBuilder<PlayerShowAnimation>& t) {
    t.Field("_healthView", &PlayerShowAnimation::_healthView)
        .Field("_satelitsBuff", &PlayerShowAnimation::_satelitsBuff)
        .Field("_vision", &PlayerShowAnimation::_vision)
        .Field("_animDuration", &PlayerShowAnimation::_animDuration);
}

void PlayerShowAnimation::OnCreate() {
    // Must be read before ShowPlayer starts to move the transform, because HidePlayer sinks to
    // this height.
    _downYPos = transform().LocalPosition().y;
    ShowPlayer();
}

void PlayerShowAnimation::ShowPlayer() {
    if (auto* view = _healthView.Get()) view->Hide();
    engine::TweenLocalRotation(transform(), glm::vec3(0.f), _animDuration, {.ease = engine::Ease::OutBack});
    engine::TweenLocalPositionY(transform(), UpYPos, _animDuration,
                                {.ease = engine::Ease::Linear, .onComplete = [this] {
                                     // Looked up again, since the view may have gone while the
                                     // tween ran.
                                     if (auto* view = _healthView.Get()) view->Show();
                                     ShowAnimationComplete.Raise();
                                 }});
}

void PlayerShowAnimation::HidePlayer() {
    if (auto* buff = _satelitsBuff.Get()) buff->HideSatelits();
    if (auto* vision = _vision.Get()) vision->HideAllVision();
    // The turn takes twice as long as the sinking: at a duration of 1, the body is down after 1
    // second and turns until 2.
    engine::TweenLocalRotation(transform(), _downRotation, 2.f * _animDuration, {.ease = engine::Ease::InBack});
    engine::TweenLocalPositionY(transform(), _downYPos, _animDuration, {.ease = engine::Ease::Linear});
}
