#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "game/weapon/ProjectilePosition.h"

// One layout of slots: where the arrows of one arrow count lie, in the order
// they are created.
class ProjectilePositions : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<ProjectilePositions>& t) {
        t.ListFromChildren("_projectilePositions", &ProjectilePositions::_projectilePositions);
    }

    const std::vector<engine::Ref<ProjectilePosition>>& GetPositions() const { return _projectilePositions; }

private:
    std::vector<engine::Ref<ProjectilePosition>> _projectilePositions;
};
