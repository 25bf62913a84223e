/*
 * Writes a small data file for each power-up kind, builds a level with the two-card screen as JSON
 * text, and loads it for tests that work the cards. AssetList turns kinds into references to those
 * files and PowerUpsLevel places the list in the creator, with LoadPowerUps joining the two. The
 * files are written and the trace is opened in SetUp, so both are ready before a test loads
 * anything.
 */
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/powerups/PowerUpView.h"
#include "game/powerups/PowerUpsCreator.h"
#include "game/ui/UIPowerUpsScreen.h"
#include "tests/game/flow/LevelFixture.h"
#include "tests/support/CaseName.h"

namespace testing_support {

// The six power-ups under data/assets/powerups/<Kind>.json.
inline const char* PowerUpKinds[] = {"ArrowsRain", "DoubleWeapon", "FireArrows", "Heal", "IceArrows", "SatelliteShield"};

// The power-up screen: a backdrop, a header and two cards laid out at
// x = 270 and 810 (400 wide) on a 1080 x 1920 canvas, each a button bound to
// its card's Select; the chest and the camera it is seen by.
inline std::string PowerUpsLevel(const std::string& powerUps) {
    // The caption and picture ids are made from the card's id: "left" gives leftCaption and
    // leftPicture, which the card's view refers to. The id is also the target of the card's own
    // button, so a click selects that same card.
    auto card = [](const std::string& id, const std::string& name, int x) {
        return R"({"id": ")" + id + R"(", "name": ")" + name + R"(", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [)" +
               std::to_string(x) + R"(, 0], "sizeDelta": [400, 600]},
          {"type": "Image"}, {"type": "Button", "onClick": [{"target": {"ref": ")" + id +
               R"("}, "component": "PowerUpView", "operation": "Select"}]},
          {"type": "PowerUpView", "_name": {"ref": ")" + id + R"(Caption"}, "_image": {"ref": ")" + id + R"(Picture"}}],
         "children": [
          {"id": ")" + id + R"(Caption", "name": "Caption", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
          {"id": ")" + id + R"(Picture", "name": "Picture", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}]}]})";
    };
    // powerUps is inserted as a bare value, so it has to be a complete JSON array. The cards must
    // be called left and right, since the screen refers to them by those ids.
    return R"({"objects": [
  {"name": "EventManager", "components": [{"type": "EventManager"}]},
  {"id": "mainCamera", "name": "MainCamera", "position": [0, 12, -10], "rotation": [50, 0, 0], "components": [{"type": "Camera", "main": true}]},
  {"id": "chest", "name": "Chest", "position": [2, 0.05, 3], "components": [{"type": "Chest", "enabled": false}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
   "children": [
    {"id": "screen", "name": "PowerUpsScreen", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "PowerUpsCreator", "_powerUps": )" + powerUps + R"(},
      {"type": "UIPowerUpsScreen", "_background": {"ref": "background"}, "_header": {"ref": "header"},
       "_leftPowerUp": {"ref": "left"}, "_rightPowerUp": {"ref": "right"}, "_buttons": [{"ref": "left"}, {"ref": "right"}],
       "_chest": {"ref": "chest"}}],
     "children": [
      {"id": "background", "name": "Background", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image", "raycastTarget": false}]},
      {"id": "header", "name": "Header", "components": [{"type": "RectTransform", "anchoredPosition": [0, 600]}, {"type": "Text"}]},
      )" + card("left", "PowerUpCardLeft", 270) + ",\n      " + card("right", "PowerUpCardRight", 810) + R"(]}]},
  {"name": "Installer", "components": [{"type": "GameInstaller", "_mainCamera": {"ref": "mainCamera"}, )" + InstallerTemplates + R"(}]}
]})";
}

// The kind "null" becomes a JSON null, for lists with an empty slot: {"Heal", "null"} gives
// [{"asset": "powerups/Heal"}, null]. An empty vector gives [].
inline std::string AssetList(const std::vector<std::string>& kinds) {
    std::string list = "[";
    for (size_t i = 0; i < kinds.size(); ++i)
        list += (i ? ", " : "") + (kinds[i] == "null" ? std::string("null") : R"({"asset": "powerups/)" + kinds[i] + R"("})");
    return list + "]";
}

class PowerUpsFixture : public LevelFixture {
protected:
    // The trace writes into this stream while it is open, so the stream has to outlive it;
    // TearDown closes the trace before the member is destroyed.
    std::ostringstream traceOut;

    void SetUp() override {
        LevelFixture::SetUp();
        // Caption and image are derived from the kind, so a test can tell which power-up a card
        // shows: Heal gets "Caption of Heal" and "Card.Heal".
        for (const char* kind : PowerUpKinds)
            Write(std::string("assets/powerups/") + kind + ".json",
                  R"({"type": ")" + std::string(kind) + R"(", "_name": "Caption of )" + kind + R"(", "_image": "Card.)" +
                      kind + R"("})");
        context.trace().Open(traceOut);
    }
    void TearDown() override {
        context.trace().Close();
        LevelFixture::TearDown();
    }

    // The default list is the range from the array's start to 6 entries on, so the 6 must follow
    // the length of PowerUpKinds. Without that, a kind added at the end would get its file from
    // SetUp but not appear in the default level.
    void LoadPowerUps(const std::vector<std::string>& kinds = {PowerUpKinds, PowerUpKinds + 6}) {
        LoadScene(PowerUpsLevel(AssetList(kinds)));
    }

    UIPowerUpsScreen& Screen() { return Get<UIPowerUpsScreen>(); }
    // Needs a loaded level and the name of an object that carries a PowerUpView, such as
    // PowerUpCardLeft, because both lookups are dereferenced.
    PowerUpView& Card(const char* name) { return *Find(name)->GetComponent<PowerUpView>(); }

    // The events traced since the last call, in order.
    std::vector<std::string> Events() {
        std::vector<std::string> events;
        std::istringstream in(traceOut.str());
        // Each line of the trace is one JSON object, parsed whole, and must have a text field
        // "ev".
        for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line)["ev"]);
        // Emptying the stream makes the next call start from here, so a call whose result is
        // ignored serves to discard earlier events.
        traceOut.str("");
        return events;
    }
};

}  // namespace testing_support
