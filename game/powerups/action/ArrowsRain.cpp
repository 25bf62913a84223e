/*
 * Answers one bus event with a single volley. Attack gathers the targets and hands each transform
 * to CreateProjectiles, which builds, aims and launches one arrow. The event is heard only while
 * the component is enabled, and nothing is kept between volleys.
 */
#include "game/powerups/action/ArrowsRain.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/data/Instantiate.h"
#include "game/enemies/Enemy.h"
#include "game/projectiles/RainArrow.h"
#include "game/shared/EventManager.h"
#include "game/spawning/EnemiesList.h"

namespace PowerUps::Action {

void ArrowsRain::Describe(engine::data::TypeBuilder<ArrowsRain>& t) {
    t.Field("_projectilePrefab", &ArrowsRain::_projectilePrefab)
        .Field("_enemiesList", &ArrowsRain::_enemiesList)
        .Field("_fakeEnemies", &ArrowsRain::_fakeEnemies)
        // Without a template the rain would end the run at the pick, not at the load.
        .Check("_projectilePrefab", [](const ArrowsRain& rain) -> std::string {
            return rain._projectilePrefab ? "" : "expected a rain arrow template {\"template\": \"<name>\"}, found null";
        });
}

void ArrowsRain::OnEnable() { EventManager::AddListener(CustomEventType::ArrowsRain, this, &ArrowsRain::Attack); }

void ArrowsRain::OnDisable() { EventManager::RemoveListener(CustomEventType::ArrowsRain, this, &ArrowsRain::Attack); }

void ArrowsRain::Attack(const EventParams* /*payload*/) {
    // A null enemy marks a plain point: SetTarget ignores it, so the arrow keeps its first
    // heading.
    for (const auto& point : _fakeEnemies)
        if (auto* object = point.Get()) CreateProjectiles(object->transform(), nullptr);
    auto* list = _enemiesList.Get();
    if (!list) return;
    // Making an arrow runs no step that could change the list.
    for (const auto& entry : list->GetEnemies())
        if (auto* enemy = entry.Get()) CreateProjectiles(enemy->transform(), enemy);
}

void ArrowsRain::CreateProjectiles(engine::Transform& target, Enemy* enemy) {
    const glm::vec3 at = target.Position();
    RainArrow* arrow = engine::data::Instantiate(_projectilePrefab, at + glm::vec3(0.f, _yOffset, 0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
    // Aim and target are set before StartMove, because the wall point is fixed at launch along the
    // heading the arrow has then. A target at (2, 0, 3) gets its arrow at (2, 10, 3), facing
    // straight down.
    arrow->transform().LookAt(at);
    arrow->SetTarget(enemy);
    arrow->StartMove();
}

}  // namespace PowerUps::Action
