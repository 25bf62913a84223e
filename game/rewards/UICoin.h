#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "engine/di/Factory.h"
#include "engine/tween/Ease.h"

namespace engine {
class Camera;
class ParticleSystem;
class RectTransform;
}

// One screen-space coin: it pops up over a kill, waits, flies to the score
// counter and adds to the score when it arrives. Coins are pooled: a coin
// that has arrived stays, hidden, until it is spawned again.
class UICoin : public engine::Component {
public:
    using Factory = engine::di::Factory<UICoin, engine::Camera*>;

    static void Describe(engine::data::TypeBuilder<UICoin>& t);

    void Constructor(engine::Camera* mainCamera);

    // True while the coin is free for reuse; only the coin changes it.
    bool InPool() const { return _inPool; }
    const glm::vec2& RandomOffset() const { return _randomOffset; }
    engine::Camera* MainCamera() const { return _camera.Get(); }

    void Initialize(engine::RectTransform* gameScore);
    // The start of one flight, from the screen point of a world position.
    void Spawn(const glm::vec3& targetPosition);
    // Seconds of the flight from where the coin stands to the counter.
    float GetMoveDuration() const;

protected:
    void OnCreate() override;

private:
    void GetTargetPositionIn2D(const glm::vec3& targetPosition);
    void CreateNewRandomPoint();
    void ShowCoin();
    void MoveToScore();
    void Hide();

    // Set in the template.
    engine::Ref<engine::RectTransform> _coin;
    engine::Ref<engine::ParticleSystem> _shineEffect;
    float _showDuration = 0.3f;
    engine::Ease _showEaseType = engine::Ease::OutBack;
    engine::Ease _moveEaseType = engine::Ease::InCubic;
    float _randomPosX = 50.f;
    float _randomPosY = 50.f;
    float _minDelayBeforeMove = 0.5f;
    float _maxDelayBeforeMove = 0.8f;
    // From the factory.
    engine::Ref<engine::Camera> _camera;
    // Found at creation; given by the pool.
    engine::Ref<engine::RectTransform> _rect;
    engine::Ref<engine::RectTransform> _gameScore;
    // Run-time, in canvas pixels.
    glm::vec2 _randomOffset{0.f};
    glm::vec2 _currentTargetPosition{0.f};
    // Fixed.
    const float _coinDefaultScale = 1.f;
    const float _coinMinScale = 0.f;
    const float _moveDuration = 0.2f;
    bool _inPool = true;
};
