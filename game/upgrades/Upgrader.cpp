/*
 * Sells three upgrades for score and keeps their buttons in step with the saved levels and the
 * score. A purchase reads the saved level, lets Buy check and take the price, saves the level plus
 * one, applies the effect and redraws its view. The redraw also computes the price that the next
 * purchase will charge, so the price fields must be refreshed after a level changes. While the
 * component is enabled, a change of score redraws all three views.
 */
#include "game/upgrades/Upgrader.h"

#include <algorithm>
#include <limits>

#include "engine/tween/TransformTweens.h"
#include "game/player/PlayerHealth.h"
#include "game/rewards/GameScore.h"
#include "game/shared/LevelChoice.h"
#include "game/shared/SavedProgress.h"
#include "game/upgrades/UIUpgradeView.h"
#include "game/upgrades/VisionController.h"
#include "game/weapon/ProjectilesSwitcher.h"
#include "game/weapon/Shooter.h"

namespace {
// The saved levels come from a file a player can edit. A level below where
// every player starts counts as that start; the save itself is left alone.
constexpr int32_t HealthStart = 0, ArrowsStart = 1, ShootingSpeedStart = 0;

int32_t Level(int32_t saved, int32_t least) { return std::max(saved, least); }
}  // namespace

void Upgrader::Describe(engine::data::TypeBuilder<Upgrader>& t) {
    t.Field("_health", &Upgrader::_health)
        .Field("_score", &Upgrader::_score)
        .Field("_shooter", &Upgrader::_shooter)
        .Field("_vision", &Upgrader::_vision)
        .Field("_projectilesSwitcher", &Upgrader::_projectilesSwitcher)
        .Field("_healthUpgradeViewView", &Upgrader::_healthUpgradeViewView)
        .Field("_arrowsUpgradeViewView", &Upgrader::_arrowsUpgradeViewView)
        .Field("_shootingSpeedUpgradeViewView", &Upgrader::_shootingSpeedUpgradeViewView)
        .Operation("UpgradeHealth", &Upgrader::UpgradeHealth)
        .Operation("UpArrowsAmount", &Upgrader::UpArrowsAmount)
        .Operation("UpShootingSpeed", &Upgrader::UpShootingSpeed);
}

int32_t Upgrader::PriceFor(int32_t basePrice, int32_t level, int32_t least) {
    // A level of 2147483647 plus one would overflow 32 bits, so the sum and the product are made
    // in 64. Arrows at level 1 cost 400 * (1 + 1) = 800, and a level of 0 costs the same because
    // it is raised to the start of 1. Health at level 0 costs 100 * (0 + 1) = 100.
    const int64_t price = int64_t{basePrice} * (int64_t{Level(level, least)} + 1);
    return static_cast<int32_t>(std::clamp<int64_t>(price, 0, std::numeric_limits<int32_t>::max()));
}

// The score must have loaded the saved total by now: the views compare prices with it.
void Upgrader::OnCreate() { UpdateAllViews(); }

void Upgrader::OnEnable() {
    if (auto* score = _score.Get()) score->ScoreChanged.Subscribe(this, &Upgrader::UpdateAllViews);
}

void Upgrader::OnDisable() {
    if (auto* score = _score.Get()) score->ScoreChanged.Unsubscribe(this, &Upgrader::UpdateAllViews);
}

void Upgrader::UpgradeHealth() {
    const int32_t level = SavedHealthLevel();
    // Nothing is saved or applied unless the price was taken. Buy also guarantees that the level
    // is below the limit, so the plus one below cannot pass it.
    if (!Buy(level, _healthMaxGrades, _currentHealthPrice)) return;
    SavedProgress::HealthLevel(level + 1);
    if (auto* health = _health.Get()) health->UpMaxHealth();
    UpdateHealthView();
}

void Upgrader::UpArrowsAmount() {
    const int32_t level = SavedArrowsAmount();
    if (!Buy(level, _arrowsMaxGrades, _currentArrowsPrice)) return;
    // Saved before the projectiles, the view and the vision range are refreshed, so that any of
    // them that reads the saved amount finds the new one.
    SavedProgress::ArrowsAmount(level + 1);
    if (auto* switcher = _projectilesSwitcher.Get()) switcher->ReloadProjectiles();
    UpdateArrowsView();
    if (auto* vision = _vision.Get()) vision->ChangeCurrentRange();
}

void Upgrader::UpShootingSpeed() {
    // Raised to the start here, so a negative saved level is bought up from 0: a saved -3 becomes
    // 1 after one purchase, not -2.
    const int32_t level = Level(SavedProgress::ShootingSpeedLevel(), ShootingSpeedStart);
    if (!Buy(level, _shootingSpeedMaxGrades, _currentShootingSpeedPrice)) return;
    SavedProgress::ShootingSpeedLevel(level + 1);
    UpdateShootingSpeedView();
}

void Upgrader::UpdateAllViews() {
    UpdateHealthView();
    UpdateArrowsView();
    UpdateShootingSpeedView();
}

void Upgrader::UpdateHealthView() {
    const int32_t level = SavedHealthLevel();
    // At the limit there is no next step, so the price keeps its last value. That value is neither
    // shown nor charged, since UpdateView and Buy both test the level first.
    if (level < _healthMaxGrades) _currentHealthPrice = PriceFor(_priceForHealth, level, HealthStart);
    UpdateView(level, _healthMaxGrades, _healthUpgradeViewView.Get(), _currentHealthPrice);
}

void Upgrader::UpdateArrowsView() {
    const int32_t level = SavedArrowsAmount();
    if (level < _arrowsMaxGrades) _currentArrowsPrice = PriceFor(_priceForArrows, level, ArrowsStart);
    UpdateView(level, _arrowsMaxGrades, _arrowsUpgradeViewView.Get(), _currentArrowsPrice);
}

void Upgrader::UpdateShootingSpeedView() {
    const int32_t level = Level(SavedProgress::ShootingSpeedLevel(), ShootingSpeedStart);
    if (level < _shootingSpeedMaxGrades)
        _currentShootingSpeedPrice = PriceFor(_priceForShootingSpeed, level, ShootingSpeedStart);
    UpdateView(level, _shootingSpeedMaxGrades, _shootingSpeedUpgradeViewView.Get(), _currentShootingSpeedPrice);
}

// A price equal to the score is affordable.
void Upgrader::UpdateView(int32_t level, int32_t maxGrades, UIUpgradeView* view, int32_t price) {
    if (!view) return;
    if (level >= maxGrades) {
        view->MaxGrades();
        return;
    }
    view->SetPrice(price);
    const GameScore* score = _score.Get();
    // Without a score nothing can be afforded, so the button is disabled then too. No branch here
    // enables a button again.
    if (!score || score->CurrentScore() < price) view->DisableButton();
}

// The buttons already stop every purchase at the limit or above the score;
// this keeps a purchase from ever being free or paying out.
bool Upgrader::Buy(int32_t level, int32_t maxGrades, int32_t price) {
    GameScore* score = _score.Get();
    // The price fields start at 0, so a purchase tried before the first redraw is refused by the
    // price test. A score of 300 pays a price of 300 and leaves nothing.
    if (!score || level >= maxGrades || price <= 0 || score->CurrentScore() < price) return false;
    UpgradeBalistaEffect();
    score->DecreaseScore(price);
    return true;
}

void Upgrader::UpgradeBalistaEffect() {
    Shooter* shooter = _shooter.Get();
    if (!shooter) return;
    engine::Transform& body = shooter->transform();
    // Back to full size first: a second purchase during a running punch would otherwise start from
    // a scale caught halfway. This also means the shooter's normal scale has to be 1.
    body.SetLocalScale(glm::vec3(1.f));
    engine::PunchScale(body, ShooterPuchScale(), _shooterPuchDuration, 10, 1.f);
}
