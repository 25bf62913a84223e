/*
 * Fills the level's container with the scene's shared objects and with the factories that copy
 * coins and enemies during play. Describe ties the designer's fields to their names and attaches a
 * load-time check to each template. InstallBindings hands over the scene objects, then calls
 * CreateFactories, which wraps those same templates in closures that copy them on demand. A new
 * enemy kind therefore needs its field, its check row and its factory row together.
 */
#include "game/flow/GameInstaller.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/data/DataLoader.h"
#include "engine/render/Camera.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/rewards/UICoin.h"
#include "game/shared/GameStarter.h"
#include "game/spawning/EnemyType.h"

namespace {

// A factory's copies come from level data, with the scene's container; a
// `name` gives each copy its name before it wakes.
template <class F, class T>
std::unique_ptr<F> MakeFactory(engine::Context& context, const engine::data::Template<T>& tpl,
                               std::function<std::string()> name = nullptr) {
    // The closure outlives this call, so it keeps its own handle to the template data and its own
    // name function. The context is held by reference and must live as long as the factory.
    return std::make_unique<F>(
        [&context, data = tpl.Data(), name = std::move(name)](const engine::di::InjectArgs& args) -> engine::GameObject& {
            if (!data) throw std::logic_error("a factory of the level has no template");
            auto& copy = context.services().Get<engine::data::DataLoader>().BuildCopy(context, *data, args);
            if (name) copy.SetName(name());
            return copy;
        });
}

// A factory copies its template only when the level first needs one (a
// kill, a wave), so a missing template is refused at load instead.
template <class T>
std::string TemplateProblem(const engine::data::Template<T>& tpl, const char* what) {
    // An empty string stands for no problem.
    if (tpl) return "";
    return std::string("expected a template of ") + what + ", found none (the level's factory copies it during play)";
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
        .Field("_enemyFatPrefab", &GameInstaller::_enemyFatPrefab)
        .Check("_coinPrefab", [](const GameInstaller& i) { return TemplateProblem(i._coinPrefab, "a coin"); });
    // Name and member share a row, so a failed check points at the field that was tested. Each
    // name has to match its Field entry above.
    const std::pair<const char*, engine::data::Template<Enemy> GameInstaller::*> enemies[] = {
        {"_enemyDefaultPrefab", &GameInstaller::_enemyDefaultPrefab},
        {"_enemyWithShieldPrefab", &GameInstaller::_enemyWithShieldPrefab},
        {"_enemyArmoredPrefab", &GameInstaller::_enemyArmoredPrefab},
        {"_enemyArmoredLargePrefab", &GameInstaller::_enemyArmoredLargePrefab},
        {"_enemyDinoPrefab", &GameInstaller::_enemyDinoPrefab},
        {"_enemyFatPrefab", &GameInstaller::_enemyFatPrefab},
    };
    // The init-capture copies the member pointer into the check, because this array is gone once
    // Describe returns.
    for (const auto& [field, member] : enemies)
        t.Check(field, [member = member](const GameInstaller& i) { return TemplateProblem(i.*member, "an enemy"); });
}

void GameInstaller::InstallBindings(engine::di::Container& container) {
    // Scene objects are bound as plain pointers, while the factories below are handed over through
    // BindOwned.
    container.Bind(_player.Get());
    container.Bind(_playerHealth.Get());
    container.Bind(_mainCamera.Get());
    container.Bind(_gameStarter.Get());
    CreateFactories(container);
}

void GameInstaller::CreateFactories(engine::di::Container& container) {
    // No name function is passed for coins, so the SetName step is skipped for their copies.
    container.BindOwned(MakeFactory<UICoin::Factory>(context(), _coinPrefab));
    const std::pair<EnemyType, const engine::data::Template<Enemy>*> enemies[] = {
        {EnemyType::Default, &_enemyDefaultPrefab},   {EnemyType::WithShield, &_enemyWithShieldPrefab},
        {EnemyType::Armored, &_enemyArmoredPrefab},   {EnemyType::ArmoredLarge, &_enemyArmoredLargePrefab},
        {EnemyType::Dino, &_enemyDinoPrefab},         {EnemyType::Fat, &_enemyFatPrefab},
    };
    // Enemies are named <kind>#<serial>, one count across the kinds of the
    // level, so the trace tells each enemy and its kind apart.
    auto serial = std::make_shared<int>(0);
    for (const auto& [type, tpl] : enemies) {
        // The closures share the counter by pointer because they live on after this function
        // returns. It is raised before use: the first enemy copied ends in #1, and a second one of
        // another kind ends in #2.
        auto name = [serial, kind = std::string(EnumName(type))] { return kind + "#" + std::to_string(++*serial); };
        // The enemy factories all have one type, so the kind's number is the key that tells them
        // apart in the container.
        container.BindOwned(MakeFactory<Enemy::Factory>(context(), *tpl, name), static_cast<int>(type));
    }
}
