#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"

class Projectile;
class ProjectilePositions;

// Creates the arrows of one ballista body on the slot set of the saved arrow
// count and keeps the list of the arrows of the last load.
class ProjectilesSpawner : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<ProjectilesSpawner>& t);

    void DestroyProjectiles();
    bool Empty() const { return _currentProjectiles.empty(); }
    void CreateNewProjectiles(const engine::data::Template<Projectile>& projectile);
    void SpawnProjectile(engine::Transform& projectilePosition, const engine::data::Template<Projectile>& projectile);
    // The list itself: the body launches every arrow in it.
    const std::vector<engine::Ref<Projectile>>& GetProjectiles() const { return _currentProjectiles; }

    // Index of the slot set loaded for a saved arrow count. A count outside
    // the sets (an edited or old save) takes the nearest one.
    static size_t SetIndexFor(int arrowsAmount, size_t setCount);

private:
    std::vector<engine::Ref<ProjectilePositions>> _projectilePositions;
    std::vector<engine::Ref<Projectile>> _currentProjectiles;
};
