/*
 * Runs one coin's flight as a chain of tweens, each step started when the one before completes.
 * Spawn takes the coin out of the pool, places it near the kill's screen point and lets it grow;
 * it then waits, flies to the counter and hides. Hide frees the coin and raises AddScore, so the
 * score rises on arrival, not at the kill. Initialize has to hand over the counter before Spawn,
 * or the coin pays without flying.
 */
#include "game/rewards/UICoin.h"

#include "engine/core/Context.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/shared/EventManager.h"

void UICoin::Describe(engine::data::TypeBuilder<UICoin>& t) {
    t.Field("_coin", &UICoin::_coin)
        .Field("_shineEffect", &UICoin::_shineEffect)
        .Field("_showDuration", &UICoin::_showDuration)
        .Field("_showEaseType", &UICoin::_showEaseType)
        .Field("_moveEaseType", &UICoin::_moveEaseType)
        .Field("_randomPosX", &UICoin::_randomPosX)
        .Field("_randomPosY", &UICoin::_randomPosY)
        .Field("_minDelayBeforeMove", &UICoin::_minDelayBeforeMove)
        .Field("_maxDelayBeforeMove", &UICoin::_maxDelayBeforeMove)
        .Requires<engine::RectTransform>("RectTransform")
        .Constructor(&UICoin::Constructor, {{"mainCamera"}});
}

void UICoin::Constructor(engine::Camera* mainCamera) { _camera = mainCamera; }

void UICoin::OnCreate() {
    _inPool = true;
    _rect = GetComponent<engine::RectTransform>();
}

void UICoin::Initialize(engine::RectTransform* gameScore) { _gameScore = gameScore; }

void UICoin::Spawn(const glm::vec3& targetPosition) {
    // InPool reads false from here until Hide, which marks the coin as taken for the whole flight.
    _inPool = false;
    GetTargetPositionIn2D(targetPosition);
    CreateNewRandomPoint();
    // The random offset spreads coins of the same kill, which would otherwise lie on top of one
    // another.
    if (auto* rect = _rect.Get()) rect->SetCanvasPosition(_currentTargetPosition + _randomOffset);
    ShowCoin();
}

float UICoin::GetMoveDuration() const {
    const engine::RectTransform* rect = _rect.Get();
    const engine::RectTransform* score = _gameScore.Get();
    const float distance = rect && score ? glm::distance(rect->CanvasPosition(), score->CanvasPosition()) : 0.f;
    // Distance adds little to the base time: 1000 pixels give 1000 / 10000 + 0.2 = 0.3 seconds.
    // Without a counter the distance counts as 0 and 0.2 is left.
    return distance / 10000.f + _moveDuration;
}

// The camera's screen point, in the pixels of the canvas the coin lies on.
void UICoin::GetTargetPositionIn2D(const glm::vec3& targetPosition) {
    const engine::Camera* camera = _camera.Get();
    const engine::RectTransform* rect = _rect.Get();
    const engine::Canvas* canvas = rect ? rect->FindCanvas() : nullptr;
    // Without a camera or a canvas the previous target point stays in use, (0, 0) on a first
    // flight.
    if (!camera || !canvas) return;
    const glm::vec2 size = canvas->Size();
    const glm::vec3 point = camera->WorldToScreenPoint(targetPosition, size.x, size.y);
    _currentTargetPosition = {point.x, point.y};
}

// One pixel wider on the positive side: a spread of 50 runs from -50 to 51.
void UICoin::CreateNewRandomPoint() {
    engine::Random& random = context().random();
    const float x = random.Range(-_randomPosX, _randomPosX + 1.f);
    const float y = random.Range(-_randomPosY, _randomPosY + 1.f);
    _randomOffset = {x, y};
}

void UICoin::ShowCoin() {
    if (auto* shine = _shineEffect.Get()) shine->Play();
    engine::RectTransform* coin = _coin.Get();
    // With nothing to grow, the chain goes straight on; stopping here would keep the coin out of
    // the pool for good.
    if (!coin) {
        MoveToScore();
        return;
    }
    engine::TweenScale(coin->transform(), _coinDefaultScale, _showDuration,
                       {.ease = _showEaseType, .onComplete = [this] { MoveToScore(); }});
}

void UICoin::MoveToScore() {
    const float delay = context().random().Range(_minDelayBeforeMove, _maxDelayBeforeMove);
    engine::RectTransform* rect = _rect.Get();
    const engine::RectTransform* score = _gameScore.Get();
    // Hide still runs when there is nowhere to fly, so the coin is paid and freed.
    if (!rect || !score) {
        Hide();
        return;
    }
    // The end point and the duration are worked out at this call, before the delay has run.
    engine::TweenCanvasPosition(*rect, score->CanvasPosition(), GetMoveDuration(),
                                {.ease = _moveEaseType, .delay = delay, .onComplete = [this] { Hide(); }});
}

void UICoin::Hide() {
    if (auto* shine = _shineEffect.Get()) shine->Stop();
    // Back to zero scale, so the next ShowCoin grows the coin from nothing.
    if (auto* coin = _coin.Get()) engine::TweenScale(coin->transform(), _coinMinScale, 0.f);
    // Freed before the event is raised, so a listener already sees this coin as available.
    _inPool = true;
    EventManager::TriggerEvent(CustomEventType::AddScore);
}
