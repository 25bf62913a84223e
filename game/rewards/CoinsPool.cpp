/*
 * Hands out score coins from a pool filled at creation. Each SpawnCoins call takes the first free
 * coin in list order, three times over, and makes a new one when none is free.
 */
#include "game/rewards/CoinsPool.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

void CoinsPool::Describe(engine::data::TypeBuilder<CoinsPool>& t) {
    t.Field("_gameScore", &CoinsPool::_gameScore)
        .Field("_coins", &CoinsPool::_coins)
        .Constructor(&CoinsPool::Constructor, {{"mainCamera"}, {"coinFactory"}});
}

// Has to run before OnCreate, which needs the factory to fill the pool.
void CoinsPool::Constructor(engine::Camera* mainCamera, UICoin::Factory* coinFactory) {
    _mainCamera = mainCamera;
    _coinFectory = coinFactory;
}

void CoinsPool::OnCreate() { CreatePool(); }

void CoinsPool::SpawnCoins(const glm::vec3& coinPosition) {
    for (int i = 0; i < _coinsAmountForOneTime; ++i) {
        UICoin* coin = nullptr;
        for (const auto& c : _coins) {
            // Spawn must take a coin out of the pool, or the next pass would pick the same one
            // again.
            if (c && c->InPool()) {
                coin = c.Get();
                break;
            }
        }
        if (!coin) coin = GetNewCoin();
        if (coin) coin->Spawn(coinPosition);
    }
}

void CoinsPool::CreatePool() {
    for (int i = 0; i < _startPoolSize; ++i) GetNewCoin();
}

UICoin* CoinsPool::GetNewCoin() {
    if (!_coinFectory) return nullptr;
    UICoin* coin = _coinFectory->Create(_mainCamera.Get());
    if (!coin) return nullptr;
    coin->transform().SetParent(&transform(), true);
    _coins.emplace_back(coin);
    coin->Initialize(_gameScore.Get());
    return coin;
}
