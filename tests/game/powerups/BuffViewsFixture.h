/*
 * Builds the JSON of a small level with two buff panels and gives tests short accessors for
 * reading them. The accessors look objects up by the names written in that JSON, such as
 * ArrowsCounter or BuffTimer, and dereference the result without a check. The level must therefore
 * be loaded before any of them is called, and a renamed object must be renamed in both places.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/powerups/ArrowsBuffView.h"
#include "game/powerups/WeaponBuffView.h"
#include "tests/game/flow/LevelFixture.h"

namespace testing_support {

// The two buff panels of the HUD on a 1080 x 1920 canvas, both anchored to
// the left edge: the arrows panel laid out at x = 200 (300 wide), the weapon
// panel at x = 150 (240 wide). `extra` goes into the group's object.
inline std::string BuffPanelsLevel(const std::string& groupComponents = "") {
    // The extra text is pasted straight after the CanvasGroup entry of a JSON array, so a
    // non-empty value has to start with a comma; the empty default leaves the array valid.
    return R"({"objects": [
  {"name": "EventManager", "components": [{"type": "EventManager"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
   "children": [
    {"id": "buffs", "name": "Buffs", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "CanvasGroup"})" +
           groupComponents + R"(],
     "children": [
      {"id": "arrowsPanel", "name": "ArrowsPanel", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [200, -400], "sizeDelta": [300, 120]},
        {"type": "ArrowsBuffView", "_arrowsType": {"ref": "arrowsType"}, "_iceArrow": "Hud.IceArrow", "_fireArrow": "Hud.FireArrow",
         "_arrowsCounter": {"ref": "arrowsCounter"}}],
       "children": [
        {"id": "arrowsType", "name": "ArrowsType", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"id": "arrowsCounter", "name": "ArrowsCounter", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
      {"id": "weaponPanel", "name": "WeaponPanel", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [150, -560], "sizeDelta": [240, 120]},
        {"type": "WeaponBuffView", "_buffTimer": {"ref": "buffTimer"}}],
       "children": [{"id": "buffTimer", "name": "BuffTimer", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]}
]})";
}

class BuffViewsFixture : public LevelFixture {
protected:
    // Resting x and hidden x, one panel width apart: 200 - 300 = -100. The numbers repeat
    // anchoredPosition and sizeDelta of ArrowsPanel in the JSON above and must change with them.
    static constexpr float ArrowsIn = 200.f, ArrowsOut = 200.f - 300.f;
    // The same for WeaponPanel: 150 - 240 = -90.
    static constexpr float WeaponIn = 150.f, WeaponOut = 150.f - 240.f;
    static constexpr glm::vec4 White{1.f, 1.f, 1.f, 1.f};
    static constexpr glm::vec4 Red{1.f, 0.f, 0.f, 1.f};

    ArrowsBuffView& Arrows() { return Get<ArrowsBuffView>(); }
    WeaponBuffView& Weapon() { return Get<WeaponBuffView>(); }
    engine::Text& Counter() { return *Find("ArrowsCounter")->GetComponent<engine::Text>(); }
    engine::Text& Timer() { return *Find("BuffTimer")->GetComponent<engine::Text>(); }
    // Gives the sprite's name, which tests compare with the _iceArrow and _fireArrow values of the
    // level.
    const std::string& Picture() { return Find("ArrowsType")->GetComponent<engine::Image>()->Sprite(); }
    float X(const char* panel) { return Find(panel)->GetComponent<engine::RectTransform>()->AnchoredPosition().x; }
    float Y(const char* panel) { return Find(panel)->GetComponent<engine::RectTransform>()->AnchoredPosition().y; }
    // Reads x alone, so a scale change on another axis goes unnoticed here.
    float CounterScale() { return Find("ArrowsCounter")->transform().LocalScale().x; }
};

}  // namespace testing_support
