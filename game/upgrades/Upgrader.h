#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"

class PlayerHealth;
class GameScore;
class Shooter;
class VisionController;
class ProjectilesSwitcher;
class UIUpgradeView;

// The upgrade shop: health, arrows per volley and shooting speed, each
// bought with coins one level at a time up to its limit, saved at once and
// applied at once where it shows.
class Upgrader : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<Upgrader>& t);

    glm::vec3 ShooterPuchScale() const { return glm::vec3(1.f) * _shooterPuchScale; }

    // The price of the step after `level` from a base price, in 64 bits and
    // saturated at the 32-bit limit; a level below `least` counts as `least`.
    static int32_t PriceFor(int32_t basePrice, int32_t level, int32_t least);

    void UpgradeHealth();
    void UpArrowsAmount();
    void UpShootingSpeed();
    void UpdateAllViews();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateHealthView();
    void UpdateArrowsView();
    void UpdateShootingSpeedView();
    void UpdateView(int32_t level, int32_t maxGrades, UIUpgradeView* view, int32_t price);
    // Takes the price, if the step exists and is affordable; false otherwise.
    bool Buy(int32_t level, int32_t maxGrades, int32_t price);
    void UpgradeBalistaEffect();

    // Designer-set.
    engine::Ref<PlayerHealth> _health;
    engine::Ref<GameScore> _score;
    engine::Ref<Shooter> _shooter;
    engine::Ref<VisionController> _vision;
    engine::Ref<ProjectilesSwitcher> _projectilesSwitcher;
    engine::Ref<UIUpgradeView> _healthUpgradeViewView;
    engine::Ref<UIUpgradeView> _arrowsUpgradeViewView;
    engine::Ref<UIUpgradeView> _shootingSpeedUpgradeViewView;
    // Fixed.
    const float _shooterPuchScale = 0.2f;
    const float _shooterPuchDuration = 0.1f;
    const int32_t _priceForHealth = 100;
    const int32_t _priceForArrows = 400;
    const int32_t _priceForShootingSpeed = 250;
    const int32_t _healthMaxGrades = 5;
    const int32_t _arrowsMaxGrades = 5;
    const int32_t _shootingSpeedMaxGrades = 4;
    // Run-time: the prices shown.
    int32_t _currentHealthPrice = 0;
    int32_t _currentArrowsPrice = 0;
    int32_t _currentShootingSpeedPrice = 0;
};
