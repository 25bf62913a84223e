#include "game/flow/GameInstaller.h"

#include "engine/data/DataLoader.h"
#include "engine/render/Camera.h"
#include "game/enemies/Enemy.h"
#include "game/flow/GameStarter.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/rewards/UICoin.h"
#include "game/spawning/EnemyType.h"

namespace {

// A factory's copies come from level data, with the scene's container.
template <class F, class T>
std::unique_ptr<F> MakeFactory(engine::Context& context, const engine::data::Template<T>& tpl) {
    return std::make_unique<F>([&context, data = tpl.Data()](const engine::di::InjectArgs& args) -> engine::GameObject& {
        if (!data) throw std::logic_error("a factory of the level has no template");
        return context.services().Get<engine::data::DataLoader>().BuildCopy(context, *data, args);
    });
}

}  // namespace

void GameInstaller::Describe(engine::data::TypeBuilder<GameInstaller>& t) {
    t.Field("_mainCamera", &GameInstaller::_mainCamera)
        .Field("_gameStarter", &GameInstaller::_gameStarter)
        .Field("_player", &GameInstaller::_player)
        .Field("_playerHealth", &GameInstaller::_playerHealth)
        .Field("_coinPrefab", &GameInstaller::_coinPrefab)
        .Field("_enemyDefaultPrefab", &GameInstaller::_enemyDefaultPrefab)
        .Field("_enemyWithShieldPrefab", &GameInstaller::_enemyWithShieldPrefab)
        .Field("_enemyArmoredPrefab", &GameInstaller::_enemyArmoredPrefab)
        .Field("_enemyArmoredLargePrefab", &GameInstaller::_enemyArmoredLargePrefab)
        .Field("_enemyDinoPrefab", &GameInstaller::_enemyDinoPrefab)
        .Field("_enemyFatPrefab", &GameInstaller::_enemyFatPrefab);
}

void GameInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind(_player.Get());
    container.Bind(_playerHealth.Get());
    container.Bind(_mainCamera.Get());
    container.Bind(_gameStarter.Get());
    CreateFactories(container);
}

void GameInstaller::CreateFactories(engine::di::Container& container) {
    container.BindOwned(MakeFactory<UICoin::Factory>(context(), _coinPrefab));
    const std::pair<EnemyType, const engine::data::Template<Enemy>*> enemies[] = {
        {EnemyType::Default, &_enemyDefaultPrefab},   {EnemyType::WithShield, &_enemyWithShieldPrefab},
        {EnemyType::Armored, &_enemyArmoredPrefab},   {EnemyType::ArmoredLarge, &_enemyArmoredLargePrefab},
        {EnemyType::Dino, &_enemyDinoPrefab},         {EnemyType::Fat, &_enemyFatPrefab},
    };
    for (const auto& [type, tpl] : enemies)
        container.BindOwned(MakeFactory<Enemy::Factory>(context(), *tpl), static_cast<int>(type));
}
