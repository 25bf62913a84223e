/*
 * Supplies the scene text for the two buff panels and a mixin that reads back what they show. A
 * test puts the canvas text into its level and derives its fixture from BuffPanelsFixture over
 * whatever level fixture it needs. The accessors find objects by the names used in that text, and
 * the position constants repeat its numbers, so the two halves must be changed together.
 */
#pragma once
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/powerups/ArrowsBuffView.h"
#include "game/powerups/WeaponBuffView.h"

namespace testing_support {

// The two buff panels of the HUD on a 1080 x 1920 canvas, both anchored to
// the left edge: the arrows panel laid out at x = 200 (300 wide), the weapon
// panel at x = 150 (240 wide), in a group whose object also carries
// `groupComponents`.
inline std::string BuffPanelsCanvas(const std::string& groupComponents = "") {
    // `groupComponents` lands directly after the CanvasGroup entry, so it must be empty or begin
    // with a comma. The result is one object without a trailing comma, ready to be placed in an
    // object list.
    return R"({"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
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
       "children": [{"id": "buffTimer", "name": "BuffTimer", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]})";
}

// What the player sees of the two panels, over any level fixture.
template <class Base>
class BuffPanelsFixture : public Base {
protected:
    // Out is the laid-out x moved left by the panel's own width: 200 - 300 = -100 for the arrows,
    // and 150 - 240 = -90 for the weapon. The figures come from the `anchoredPosition` and
    // `sizeDelta` entries above.
    static constexpr float ArrowsIn = 200.f, ArrowsOut = 200.f - 300.f;
    static constexpr float WeaponIn = 150.f, WeaponOut = 150.f - 240.f;
    static constexpr glm::vec4 White{1.f, 1.f, 1.f, 1.f};
    static constexpr glm::vec4 Red{1.f, 0.f, 0.f, 1.f};

    template <class T>
    T& On(const char* name) {
        // `this->` is required because Find belongs to a base class that depends on the template
        // parameter.
        engine::GameObject* o = this->Find(name);
        // Throws with the object's name, so a misspelt name or missing component shows up as a
        // clear test failure instead of a null dereference.
        if (!o || !o->GetComponent<T>()) throw std::logic_error(std::string("no ") + name + " with that component");
        return *o->GetComponent<T>();
    }
    ArrowsBuffView& Arrows() { return On<ArrowsBuffView>("ArrowsPanel"); }
    WeaponBuffView& Weapon() { return On<WeaponBuffView>("WeaponPanel"); }
    engine::Text& Counter() { return On<engine::Text>("ArrowsCounter"); }
    engine::Text& Timer() { return On<engine::Text>("BuffTimer"); }
    // Gives the sprite's name, such as "Hud.IceArrow", so tests can compare it with the names set
    // on the arrows panel.
    const std::string& Picture() { return On<engine::Image>("ArrowsType").Sprite(); }
    // Measured from the panel's anchor on the left edge, the same measure the In and Out constants
    // use.
    float X(const char* panel) { return On<engine::RectTransform>(panel).AnchoredPosition().x; }
    float Y(const char* panel) { return On<engine::RectTransform>(panel).AnchoredPosition().y; }
    // Reads the x axis alone, so it stands for the whole scale only while the counter is scaled
    // evenly.
    float CounterScale() { return this->Find("ArrowsCounter")->transform().LocalScale().x; }
};

}  // namespace testing_support
