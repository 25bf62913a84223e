#pragma once
#include <gtest/gtest.h>

#include "engine/data/EngineTypes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/EventSystem.h"
#include "game/GameTypes.h"
#include "game/flow/Game.h"
#include "game/shared/GameStarter.h"
#include "tests/engine/data/DataFixture.h"
#include "tests/game/support/GameServices.h"
#include "tests/game/support/InstallerTemplates.h"

namespace testing_support {

// A small level in the level format: the bus, the start tap, the player
// rising from below, the screens, the waves, the camera and the controller.
inline const std::string SmallLevel = R"({"objects": [
  {"name": "EventManager", "components": [{"type": "EventManager"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
   "children": [{"id": "startTap", "name": "StartTap", "components": [
     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"}, {"type": "GameStarter"}]}]},
  {"id": "healthBar", "name": "HealthBar", "components": [{"type": "UIPlayerHealthView", "_health": {"ref": "player"}, "_healthBar": {"ref": "healthFill"}}],
   "children": [{"id": "healthFill", "name": "HealthFill", "components": [{"type": "Image"}]}]},
  {"id": "player", "name": "Player", "position": [0, -2, 0], "rotation": [0, 180, 0], "components": [
    {"type": "PlayerHealth"}, {"type": "PlayerEffects"}, {"type": "Player"},
    {"type": "PlayerShowAnimation", "_healthView": {"ref": "healthBar"}}]},
  {"id": "world", "name": "World", "components": [{"type": "EnemiesWawes"}, {"type": "EnemiesList"}]},
  {"id": "rewards", "name": "Rewards", "components": [{"type": "RewardsSpawner", "enabled": false}]},
  {"id": "screens", "name": "Screens", "components": [
    {"type": "CanvasGroup"}, {"type": "UIScreenSwitcher", "_powerUpsScreen": {"ref": "powerUps"}, "_inputScren": {"ref": "input"},
     "_winScreen": {"ref": "win"}, "_loseScreen": {"ref": "lose"}}],
   "children": [
    {"id": "powerUps", "name": "PowerUps", "components": [{"type": "PowerUpsCreator",
     "_powerUps": [{"asset": "powerups/Heal"}, {"asset": "powerups/IceArrows"}]}, {"type": "UIPowerUpsScreen"}]},
    {"id": "input", "name": "Input", "components": [{"type": "UIInputScreen", "_panel": {"ref": "inputPanel"}}],
     "children": [{"id": "inputPanel", "name": "InputPanel", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
    {"id": "win", "name": "WinScreen", "components": [{"type": "UIWinScreen", "_background": {"ref": "winBackground"},
      "_winText": {"ref": "winText"}, "_button": {"ref": "nextLevelButton"}}],
     "children": [{"id": "winBackground", "name": "WinBackground", "components": [{"type": "Image", "color": [1, 1, 1, 0]}]},
                  {"id": "winText", "name": "WinText", "components": [{"type": "Text"}]},
                  {"id": "nextLevelButton", "name": "NextLevelButton", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]},
    {"id": "lose", "name": "LoseScreen", "components": [{"type": "CanvasGroup"}, {"type": "UILoseScreen", "_loseText": {"ref": "loseText"}}],
     "children": [{"id": "loseText", "name": "LoseText", "components": [{"type": "Text"}]}]}]},
  {"id": "mainCamera", "name": "MainCamera", "position": [0, 12, -10], "rotation": [50, 0, 0], "components": [{"type": "Camera", "main": true}]},
  {"name": "Installer", "components": [{"type": "GameInstaller", "_mainCamera": {"ref": "mainCamera"}, "_gameStarter": {"ref": "startTap"},
    "_player": {"ref": "player"}, "_playerHealth": {"ref": "player"}, )" + InstallerTemplates + R"(}]},
  {"name": "Game", "components": [{"type": "Game", "_screenSwitcher": {"ref": "screens"}, "_enemiesWawes": {"ref": "world"},
    "_rewardsSpawner": {"ref": "rewards"}, "_enemiesList": {"ref": "world"}}]}
]})";

class LevelFixture : public DataFixture {
protected:
    static constexpr float Dt = 1.f / 60.f;
    GameServices services{context};

    void SetUp() override {
        DataFixture::SetUp();
        engine::data::RegisterEngineTypes(registry);
        RegisterGameTypes(registry);
        engine::CanvasRegistry::Of(context).SetScreenSize({1080.f, 1920.f});
        WriteInstallerTemplates(dir);
        Write("assets/powerups/Heal.json", R"({"type": "Heal", "_name": "Heal", "_image": "Card.Heart"})");
        Write("assets/powerups/IceArrows.json", R"({"type": "IceArrows", "_name": "Ice arrows", "_image": "Card.Diamond"})");
    }

    template <class T>
    T& Get() {
        for (const auto& o : context.ActiveScene().Objects())
            if (auto* t = o->GetComponent<T>()) return *t;
        throw std::logic_error("no such component in the level");
    }

    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / Dt + 0.5f);
        for (int i = 0; i < frames; ++i) context.Tick(Dt);
    }

    // A finger on the middle of the screen, dispatched at the next frame.
    void Tap() {
        engine::EventSystem::Of(context).QueueTap({540.f, 960.f});
        context.Tick(Dt);
    }

    // What the player sees of the screens.
    bool InputShown() { return Find("InputPanel")->transform().LocalScale().x == 1.f; }
    bool WinShown() { return Find("NextLevelButton")->ActiveSelf(); }
    bool LoseShown() { return Find("LoseScreen")->GetComponent<engine::CanvasGroup>()->Alpha() == 1.f; }

    void StartPlaying() {
        Run(2.1f);
        Tap();
        ASSERT_EQ(Get<Game>().CurrentPhase(), Game::Phase::Playing);
    }
};

}  // namespace testing_support
