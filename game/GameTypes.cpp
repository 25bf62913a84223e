#include "game/GameTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/enemies/Enemy.h"
#include "game/flow/CamerasSwitcher.h"
#include "game/flow/EventManager.h"
#include "game/flow/Game.h"
#include "game/flow/GameInstaller.h"
#include "game/flow/GameStarter.h"
#include "game/flow/PlayerShowAnimation.h"
#include "game/flow/Preloader.h"
#include "game/flow/SceneLoader.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/powerups/PowerUpsView.h"
#include "game/powerups/SatelitsBuff.h"
#include "game/powerups/UIPowerUpsScreen.h"
#include "game/rewards/RewardsSpawner.h"
#include "game/rewards/UICoin.h"
#include "game/spawning/EnemiesList.h"
#include "game/spawning/EnemiesWawes.h"
#include "game/ui/UIPlayerHealthView.h"
#include "game/ui/UIScreenSwitcher.h"
#include "game/ui/UIToggleScreen.h"
#include "game/upgrades/VisionController.h"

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
    // Player.
    registry.Register<Player>("Player");
    registry.Register<PlayerHealth>("PlayerHealth");
    // Enemies, spawning and rewards.
    registry.Register<Enemy>("Enemy");
    registry.Register<EnemiesWawes>("EnemiesWawes");
    registry.Register<EnemiesList>("EnemiesList");
    registry.Register<RewardsSpawner>("RewardsSpawner");
    registry.Register<UICoin>("UICoin");
    // Screens and HUD.
    registry.Register<UIScreenSwitcher>("UIScreenSwitcher");
    registry.Register<UIToggleScreen>("UIToggleScreen");
    registry.Register<UIPowerUpsScreen>("UIPowerUpsScreen");
    registry.Register<PowerUpsView>("PowerUpsView");
    registry.Register<UIPlayerHealthView>("UIPlayerHealthView");
    registry.Register<SatelitsBuff>("SatelitsBuff");
    registry.Register<VisionController>("VisionController");
}
