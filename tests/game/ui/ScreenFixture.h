#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/flow/LevelFixture.h"

namespace testing_support {

// Every screen under one switcher on a 1080 x 1920 canvas, each element at a
// known place: the score counter 300 wide at the right edge, the progress bar
// 200 high at the top, the upgrade menu the whole width at the bottom.
inline const std::string ScreensLevel = R"({"objects": [
  {"id": "mainCamera", "name": "MainCamera", "components": [{"type": "Camera", "main": true}]},
  {"name": "Installer", "components": [{"type": "GameInstaller", "_mainCamera": {"ref": "mainCamera"}, )" + InstallerTemplates + R"(}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"id": "screens", "name": "Screens", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "CanvasGroup"}, {"type": "UIScreenSwitcher", "_startScreen": {"ref": "start"}, "_inputScren": {"ref": "input"},
     "_upgradesScreen": {"ref": "upgrades"}, "_scoreScreen": {"ref": "score"}, "_powerUpsScreen": {"ref": "powerUps"},
     "_gameProgressScreen": {"ref": "progress"}, "_winScreen": {"ref": "win"}, "_loseScreen": {"ref": "lose"}}],
   "children": [
    {"id": "input", "name": "InputScreen", "components": [{"type": "UIInputScreen", "_panel": {"ref": "inputPanel"}}],
     "children": [{"id": "inputPanel", "name": "InputPanel", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image", "color": [1, 1, 1, 0]}]}]},
    {"id": "start", "name": "StartScreen", "components": [{"type": "UIStartScreen", "_startText": {"ref": "startText"}, "_background": {"ref": "startBackground"}}],
     "children": [
      {"id": "startBackground", "name": "StartBackground", "components": [{"type": "Image", "color": [0, 0, 0, 0.3]}]},
      {"id": "startText", "name": "StartText", "components": [{"type": "RectTransform", "sizeDelta": [600, 100]}]}]},
    {"id": "score", "name": "ScoreScreen", "components": [{"type": "UIScoreScreen", "_score": {"ref": "counter"}}],
     "children": [{"id": "counter", "name": "ScoreCounter", "components": [
       {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [0, -250], "sizeDelta": [300, 100]}]}]},
    {"id": "progress", "name": "ProgressScreen", "components": [{"type": "UIGameProgressScreen", "_progressView": {"ref": "progressView"}}],
     "children": [{"id": "progressView", "name": "ProgressView", "components": [
       {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -10], "sizeDelta": [800, 200]}]}]},
    {"id": "upgrades", "name": "UpgradesScreen", "components": [{"type": "UIUpgradesScreen", "_upgradesMenu": {"ref": "menu"}, "_background": {"ref": "menuBackground"}}],
     "children": [
      {"id": "menuBackground", "name": "MenuBackground", "components": [{"type": "Image", "color": [0, 0, 0, 0.8], "raycastTarget": false}]},
      {"id": "menu", "name": "UpgradesMenu", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 0], "sizeDelta": [0, 500]}],
       "children": [{"name": "UpgradeButton", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [300, 300]},
         {"type": "Image"}, {"type": "Button"}]}]}]},
    {"id": "powerUps", "name": "PowerUpsScreen", "components": [
      {"type": "PowerUpsCreator", "_powerUps": [{"asset": "powerups/Heal"}, {"asset": "powerups/IceArrows"}]},
      {"type": "UIPowerUpsScreen", "_background": {"ref": "powerUpsBackground"}}],
     "children": [{"id": "powerUpsBackground", "name": "PowerUpsBackground", "components": [
       {"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image", "raycastTarget": false}]}]},
    {"id": "win", "name": "WinScreen", "components": [{"type": "UIWinScreen", "_background": {"ref": "winBackground"},
      "_winText": {"ref": "winText"}, "_winEffect": {"ref": "winEffect"}, "_button": {"ref": "nextLevelButton"}}],
     "children": [
      {"id": "winBackground", "name": "WinBackground", "components": [{"type": "Image", "color": [1, 1, 1, 0], "raycastTarget": false}]},
      {"id": "winText", "name": "WinText", "components": [{"type": "Text"}]},
      {"id": "winEffect", "name": "WinEffect", "components": [{"type": "ParticleSystem", "playOnAwake": false, "looping": false}]},
      {"id": "nextLevelButton", "name": "NextLevelButton", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, 300], "sizeDelta": [400, 150]},
        {"type": "Image"}, {"type": "Button"}]}]},
    {"id": "lose", "name": "LoseScreen", "components": [{"type": "CanvasGroup"}, {"type": "UILoseScreen", "_loseText": {"ref": "loseText"}, "_loseEffect": {"ref": "loseEffect"}}],
     "children": [
      {"id": "loseText", "name": "LoseText", "components": [{"type": "Text"}]},
      {"id": "loseEffect", "name": "LoseEffect", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
      {"id": "retryButton", "name": "RetryButton", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, -300], "sizeDelta": [400, 150]},
        {"type": "Image"}, {"type": "Button"}]}]}]}]}
]})";

// Counts the clicks of one button.
struct ClickCounter {
    int clicks = 0;
    void OnClick() { ++clicks; }
};

class ScreenFixture : public LevelFixture {
protected:
    std::ostringstream traceOut;

    void SetUp() override {
        LevelFixture::SetUp();
        context.trace().Open(traceOut);
        LoadScene(ScreensLevel);
    }
    void TearDown() override {
        context.trace().Close();
        LevelFixture::TearDown();
    }

    engine::RectTransform& RectOf(const std::string& name) { return *Find(name)->GetComponent<engine::RectTransform>(); }
    engine::Transform& TransformOf(const std::string& name) { return Find(name)->transform(); }
    template <class T>
    T& On(const std::string& name) { return *Find(name)->GetComponent<T>(); }

    // A finger on the middle of an element, dispatched in the next frame.
    void TapOn(const std::string& name) {
        const engine::Rect r = RectOf(name).CanvasRect();
        engine::EventSystem::Of(context).QueueTap((r.min + r.max) * 0.5f);
        context.Tick(Dt);
    }

    // "<event> <obj>" of the traced screen events since the last call.
    std::vector<std::string> ScreenEvents() {
        std::vector<std::string> out;
        std::istringstream in(traceOut.str());
        for (std::string line; std::getline(in, line);) {
            const auto j = nlohmann::json::parse(line);
            const std::string ev = j["ev"];
            if (ev.rfind("Screen.", 0) == 0 || ev.rfind("UIScreenSwitcher.", 0) == 0)
                out.push_back(ev + " " + j["obj"].get<std::string>());
        }
        traceOut.str("");
        return out;
    }
};

}  // namespace testing_support
