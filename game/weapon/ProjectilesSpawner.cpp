/*
 * Fills a body with arrows by picking one slot set from the saved arrow count and placing one
 * arrow on each of its slots. The caller clears the old load with DestroyProjectiles before it
 * asks for a new one.
 */
#include "game/weapon/ProjectilesSpawner.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/data/Instantiate.h"
#include "game/projectiles/Projectile.h"
#include "game/shared/LevelChoice.h"
#include "game/weapon/ProjectilePositions.h"

void ProjectilesSpawner::Describe(engine::data::TypeBuilder<ProjectilesSpawner>& t) {
    t.ListFromChildren("_projectilePositions", &ProjectilesSpawner::_projectilePositions);
}

void ProjectilesSpawner::DestroyProjectiles() {
    for (const auto& entry : _currentProjectiles)
        if (auto* projectile = entry.Get(); projectile && projectile->InWeapon())
            context().Destroy(projectile->gameObject());
    _currentProjectiles.clear();
}

size_t ProjectilesSpawner::SetIndexFor(int arrowsAmount, size_t setCount) {
    // Clamping needs an upper bound no lower than 0, so no sets is handled first. With 5 sets, a
    // count of 3 gives index 2, 7 gives 4 and 0 gives 0.
    if (setCount == 0) return 0;
    const long long index = static_cast<long long>(arrowsAmount) - 1;
    return static_cast<size_t>(std::clamp<long long>(index, 0, static_cast<long long>(setCount) - 1));
}

void ProjectilesSpawner::CreateNewProjectiles(const engine::data::Template<Projectile>& projectile) {
    // This forgets the old arrows without destroying them.
    _currentProjectiles.clear();
    const int arrowsAmount = SavedArrowsAmount();
    if (_projectilePositions.empty()) return;
    auto* set = _projectilePositions[SetIndexFor(arrowsAmount, _projectilePositions.size())].Get();
    if (!set) return;
    for (const auto& slot : set->GetPositions())
        if (auto* position = slot.Get()) SpawnProjectile(position->transform(), projectile);
}

void ProjectilesSpawner::SpawnProjectile(engine::Transform& projectilePosition,
                                         const engine::data::Template<Projectile>& projectile) {
    Projectile* arrow = engine::data::Instantiate(projectile, projectilePosition.Position(), glm::quat(1.f, 0.f, 0.f, 0.f));
    arrow->transform().SetParent(&projectilePosition, true);
    // Set after parenting, so the arrow ends with the slot's rotation whatever it had before.
    arrow->transform().SetRotation(projectilePosition.Rotation());
    _currentProjectiles.emplace_back(arrow);
}
