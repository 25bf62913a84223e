/*
 * Fills the registry with the game's own types, so that level data can refer to a C++ class by a
 * string. One function does it in a single pass: components go in through Register, and the
 * power-up kinds through RegisterAsset, which also ties them to PowerUp. Nothing is kept here, as
 * the caller's registry holds the result, so the function has to run before level data that names
 * these types is read. The sections follow topics rather than folders.
 */
#include "game/GameTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/enemies/ArmorPiece.h"
#include "game/enemies/BurningDebuff.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyArmor.h"
#include "game/enemies/EnemyArmored.h"
#include "game/enemies/EnemyDamageView.h"
#include "game/enemies/EnemyDebuff.h"
#include "game/enemies/EnemyDebuffView.h"
#include "game/enemies/EnemyDefender.h"
#include "game/enemies/EnemyDino.h"
#include "game/enemies/EnemyFat.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyHider.h"
#include "game/enemies/EnemyShield.h"
#include "game/enemies/EnemyWithShield.h"
#include "game/enemies/FakeArrow.h"
#include "game/enemies/FrozenDebuff.h"
#include "game/enemies/RagdollController.h"
#include "game/enemies/ShieldPiece.h"
#include "game/enemies/statemachine/AttackState.h"
#include "game/enemies/statemachine/CelebrationState.h"
#include "game/enemies/statemachine/DistanceToAttackTransition.h"
#include "game/enemies/statemachine/EnemyStateMachine.h"
#include "game/enemies/statemachine/MoveState.h"
#include "game/enemies/statemachine/TargetDieTransition.h"
#include "game/flow/CamerasSwitcher.h"
#include "game/flow/Game.h"
#include "game/flow/GameInstaller.h"
#include "game/flow/GameProgress.h"
#include "game/flow/PlayerShowAnimation.h"
#include "game/flow/Preloader.h"
#include "game/flow/SceneLoader.h"
#include "game/player/Player.h"
#include "game/player/PlayerEffects.h"
#include "game/player/PlayerHealth.h"
#include "game/powerups/ArrowsBuffView.h"
#include "game/powerups/ArrowsRain.h"
#include "game/powerups/DoubleWeapon.h"
#include "game/powerups/FireArrows.h"
#include "game/powerups/Heal.h"
#include "game/powerups/IceArrows.h"
#include "game/powerups/PowerUpView.h"
#include "game/powerups/PowerUpsCreator.h"
#include "game/powerups/PowerUpsView.h"
#include "game/powerups/Satelit.h"
#include "game/powerups/SatelitsBuff.h"
#include "game/powerups/SatelliteShield.h"
#include "game/powerups/WeaponBuffView.h"
#include "game/powerups/action/ArrowsRain.h"
#include "game/projectiles/DamageDealer.h"
#include "game/projectiles/DefaultArrow.h"
#include "game/projectiles/EnemiesHolder.h"
#include "game/projectiles/FireArrow.h"
#include "game/projectiles/FireEffect.h"
#include "game/projectiles/IceArrow.h"
#include "game/projectiles/IceEffect.h"
#include "game/projectiles/RainArrow.h"
#include "game/projectiles/WallsFinder.h"
#include "game/projectiles/ZoneView.h"
#include "game/rewards/Chest.h"
#include "game/rewards/CoinsPool.h"
#include "game/rewards/GameScore.h"
#include "game/rewards/RewardsSpawner.h"
#include "game/rewards/UICoin.h"
#include "game/rewards/UIScoreView.h"
#include "game/shared/EventManager.h"
#include "game/shared/GameStarter.h"
#include "game/spawning/EnemiesList.h"
#include "game/spawning/EnemiesSpawner.h"
#include "game/spawning/EnemiesWawes.h"
#include "game/spawning/SpawnPoint.h"
#include "game/ui/UIButtonImpact.h"
#include "game/ui/UIDamageImpact.h"
#include "game/ui/UIGameProgressScreen.h"
#include "game/ui/UIGameProgressView.h"
#include "game/ui/UIInputScreen.h"
#include "game/ui/UILoseScreen.h"
#include "game/ui/UIPlayerHealthView.h"
#include "game/ui/UIPowerUpsScreen.h"
#include "game/ui/UIScoreScreen.h"
#include "game/ui/UIScreenSwitcher.h"
#include "game/ui/UIStartScreen.h"
#include "game/ui/UIUpgradesScreen.h"
#include "game/ui/UIWinScreen.h"
#include "game/upgrades/UIUpgradeView.h"
#include "game/upgrades/Upgrader.h"
#include "game/upgrades/VisionController.h"
#include "game/weapon/Balista.h"
#include "game/weapon/BalistaAnimator.h"
#include "game/weapon/BalistaDestroyer.h"
#include "game/weapon/DirectionRenderer.h"
#include "game/weapon/ProjectilePosition.h"
#include "game/weapon/ProjectilePositions.h"
#include "game/weapon/ProjectilesSpawner.h"
#include "game/weapon/ProjectilesBuffer.h"
#include "game/weapon/ProjectilesSwitcher.h"
#include "game/weapon/Rotator.h"
#include "game/weapon/Shooter.h"
#include "game/weapon/UIInputPanel.h"
#include "game/weapon/WeaponBuffer.h"
#include "game/weapon/WeaponSwitcher.h"

// A new component needs both its header above and a line here; including the header alone
// registers nothing. Each string is a literal, independent of the C++ name: renaming a class
// leaves the name used by the data as it was, while editing the string changes what the data has
// to say.
void RegisterGameTypes(engine::data::TypeRegistry& registry) {
    // Game flow.
    registry.Register<EventManager>("EventManager");
    registry.Register<GameStarter>("GameStarter");
    registry.Register<Game>("Game");
    registry.Register<Preloader>("Preloader");
    registry.Register<SceneLoader>("SceneLoader");
    registry.Register<GameInstaller>("GameInstaller");
    registry.Register<PlayerShowAnimation>("PlayerShowAnimation");
    registry.Register<CamerasSwitcher>("CamerasSwitcher");
    registry.Register<GameProgress>("GameProgress");
    // Player.
    registry.Register<Player>("Player");
    registry.Register<PlayerHealth>("PlayerHealth");
    registry.Register<PlayerEffects>("PlayerEffects");
    // Listed with the player although its header is in game/weapon, so look for a type by its
    // string rather than by its folder.
    registry.Register<BalistaDestroyer>("BalistaDestroyer");
    // Enemies and spawning.
    registry.Register<Enemy>("Enemy");
    registry.Register<EnemiesSpawner>("EnemiesSpawner");
    registry.Register<SpawnPoint>("SpawnPoint");
    // The string repeats the spelling of the class. Respelling it here means respelling it in the
    // data that uses it too, or the two no longer meet.
    registry.Register<EnemiesWawes>("EnemiesWawes");
    registry.Register<EnemiesList>("EnemiesList");
    // Score and rewards.
    registry.Register<GameScore>("GameScore");
    registry.Register<UIScoreView>("UIScoreView");
    registry.Register<RewardsSpawner>("RewardsSpawner");
    registry.Register<CoinsPool>("CoinsPool");
    registry.Register<UICoin>("UICoin");
    registry.Register<Chest>("Chest");
    // Power-ups: the six kinds are data assets.
    registry.RegisterAsset<ArrowsRain>("ArrowsRain").As<PowerUp>();
    // As<PowerUp> records the shared PowerUp type beside the concrete one, so a new kind needs the
    // same two-part line as its neighbours. A plain Register would list it among the components
    // instead.
    registry.RegisterAsset<DoubleWeapon>("DoubleWeapon").As<PowerUp>();
    registry.RegisterAsset<FireArrows>("FireArrows").As<PowerUp>();
    registry.RegisterAsset<Heal>("Heal").As<PowerUp>();
    registry.RegisterAsset<IceArrows>("IceArrows").As<PowerUp>();
    // This asset is spelled "SatelliteShield", while the components Satelit and SatelitsBuff are
    // registered further down under a shorter spelling. The strings differ in the same way, so
    // copy them rather than retype them.
    registry.RegisterAsset<SatelliteShield>("SatelliteShield").As<PowerUp>();
    registry.Register<PowerUpsCreator>("PowerUpsCreator");
    // One letter apart from PowerUpsView, which is registered with the screens. They are two
    // separate types with separate headers, and a slip between the two strings names the other
    // component.
    registry.Register<PowerUpView>("PowerUpView");
    // The component that answers the rain's bus event, apart from its asset kind.
    registry.Register<PowerUps::Action::ArrowsRain>("PowerUps.Action.ArrowsRain");
    // Upgrades.
    registry.Register<Upgrader>("Upgrader");
    registry.Register<UIUpgradeView>("UIUpgradeView");
    // Screens and HUD.
    registry.Register<UIScreenSwitcher>("UIScreenSwitcher");
    registry.Register<UIStartScreen>("UIStartScreen");
    registry.Register<UIInputScreen>("UIInputScreen");
    registry.Register<UIGameProgressScreen>("UIGameProgressScreen");
    registry.Register<UIScoreScreen>("UIScoreScreen");
    registry.Register<UIUpgradesScreen>("UIUpgradesScreen");
    registry.Register<UIWinScreen>("UIWinScreen");
    registry.Register<UILoseScreen>("UILoseScreen");
    registry.Register<UIPowerUpsScreen>("UIPowerUpsScreen");
    registry.Register<PowerUpsView>("PowerUpsView");
    registry.Register<ArrowsBuffView>("ArrowsBuffView");
    registry.Register<WeaponBuffView>("WeaponBuffView");
    registry.Register<UIPlayerHealthView>("UIPlayerHealthView");
    registry.Register<UIDamageImpact>("UIDamageImpact");
    registry.Register<UIButtonImpact>("UIButtonImpact");
    registry.Register<UIGameProgressView>("UIGameProgressView");
    // These two come from game/powerups and VisionController from game/upgrades, though all three
    // are listed with the HUD.
    registry.Register<SatelitsBuff>("SatelitsBuff");
    registry.Register<Satelit>("Satelit");
    registry.Register<VisionController>("VisionController");
    // Weapon and projectiles.
    registry.Register<UIInputPanel>("UIInputPanel");
    registry.Register<Rotator>("Rotator");
    registry.Register<Shooter>("Shooter");
    registry.Register<Balista>("Balista");
    registry.Register<BalistaAnimator>("BalistaAnimator");
    registry.Register<DirectionRenderer>("DirectionRenderer");
    registry.Register<ProjectilePosition>("ProjectilePosition");
    registry.Register<ProjectilePositions>("ProjectilePositions");
    registry.Register<ProjectilesSpawner>("ProjectilesSpawner");
    registry.Register<ProjectilesSwitcher>("ProjectilesSwitcher");
    registry.Register<DefaultArrow>("DefaultArrow");
    registry.Register<WallsFinder>("WallsFinder");
    registry.Register<DamageDealer>("DamageDealer");
    registry.Register<EnemiesHolder>("EnemiesHolder");
    // FireArrow and IceArrow are components; the plural FireArrows and IceArrows above are
    // power-up assets. With both forms registered, a stray "s" in the data still names a known
    // type, but one of the wrong sort.
    registry.Register<FireArrow>("FireArrow");
    registry.Register<IceArrow>("IceArrow");
    registry.Register<FireEffect>("FireEffect");
    registry.Register<IceEffect>("IceEffect");
    registry.Register<ZoneView>("ZoneView");
    registry.Register<RainArrow>("RainArrow");
    registry.Register<WeaponSwitcher>("WeaponSwitcher");
    registry.Register<WeaponBuffer>("WeaponBuffer");
    registry.Register<ProjectilesBuffer>("ProjectilesBuffer");
    // Health and damage.
    registry.Register<EnemyHealth>("EnemyHealth");
    registry.Register<EnemyDefender>("EnemyDefender");
    // Hit marks and debuffs.
    registry.Register<EnemyDamageView>("EnemyDamageView");
    registry.Register<FakeArrow>("FakeArrow");
    registry.Register<EnemyDebuff>("EnemyDebuff");
    registry.Register<BurningDebuff>("BurningDebuff");
    registry.Register<FrozenDebuff>("FrozenDebuff");
    registry.Register<EnemyDebuffView>("EnemyDebuffView");
    // Enemy bodies, their variants and protection.
    registry.Register<EnemyAnimator>("EnemyAnimator");
    // Enemy::Describe repeats the strings "EnemyHealth", "EnemyAnimator" and "EnemyStateMachine"
    // in its Requires calls, so a change to one of them here belongs there as well. The ragdoll is
    // not among those requirements: it reaches an enemy through the designer-set `_ragdoll` field,
    // and an enemy without one skips that step when it dies.
    registry.Register<RagdollController>("RagdollController");
    registry.Register<EnemyHider>("EnemyHider");
    // A class derived from Enemy cannot override TypeName, which is final and returns "Enemy". The
    // string given here is therefore what tells such variants apart in the data, while their
    // traces all read as Enemy. Enemy::Describe is a template so that a variant can pass its own
    // builder and get the same field, required components and constructor.
    registry.Register<EnemyWithShield>("EnemyWithShield");
    registry.Register<EnemyArmored>("EnemyArmored");
    registry.Register<EnemyDino>("EnemyDino");
    registry.Register<EnemyFat>("EnemyFat");
    // Not to be confused with EnemyWithShield, just as EnemyArmor is not EnemyArmored: all four
    // are registered, each under its own string.
    registry.Register<EnemyShield>("EnemyShield");
    registry.Register<EnemyArmor>("EnemyArmor");
    registry.Register<ShieldPiece>("ShieldPiece");
    // FallingPiece has no line of its own here; ArmorPiece::Describe calls FallingPiece::Describe
    // first and then adds `_forceDirection`. If the data leaves that field out, the direction
    // stays zero and the push is zero whatever the force.
    registry.Register<ArmorPiece>("ArmorPiece");
    // Enemy behaviour.
    registry.Register<StateMachine::Enemy::EnemyStateMachine>("EnemyStateMachine");
    // The strings of the state machine's types drop the namespaces, so
    // StateMachine::Enemy::States::MoveState is plain "MoveState". A second type with the same
    // short name would need a longer string, as the rain's component has in
    // "PowerUps.Action.ArrowsRain".
    registry.Register<StateMachine::Enemy::States::MoveState>("MoveState");
    registry.Register<StateMachine::Enemy::States::AttackState>("AttackState");
    // This state and TargetDieTransition are named without the StateMachine::Enemy qualifiers of
    // their neighbours, although their headers share the same folder.
    registry.Register<CelebrationState>("CelebrationState");
    registry.Register<StateMachine::Enemy::Transitions::DistanceToAttackTransition>("DistanceToAttackTransition");
    registry.Register<TargetDieTransition>("TargetDieTransition");
}
