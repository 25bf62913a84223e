#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "game/rewards/UICoin.h"

namespace engine {
class Camera;
class RectTransform;
}

// Keeps the screen-space coins and reuses the free ones; it makes more when
// every coin is out, and never lets one go, so the pool only grows.
class CoinsPool : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<CoinsPool>& t);

    void Constructor(engine::Camera* mainCamera, UICoin::Factory* coinFactory);

    const std::vector<engine::Ref<UICoin>>& Coins() const { return _coins; }

    // Three coins over a kill at a world position.
    void SpawnCoins(const glm::vec3& coinPosition);

protected:
    void OnCreate() override;

private:
    void CreatePool();
    UICoin* GetNewCoin();

    // Designer-set.
    engine::Ref<engine::RectTransform> _gameScore;
    // Every coin made so far, in order of making; the level leaves it empty.
    std::vector<engine::Ref<UICoin>> _coins;
    // From the container.
    engine::Ref<engine::Camera> _mainCamera;
    UICoin::Factory* _coinFectory = nullptr;
    // Fixed.
    const int _startPoolSize = 15;
    const int _coinsAmountForOneTime = 3;
};
