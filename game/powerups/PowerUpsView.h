#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"

class ArrowsBuffView;
class ProjectilesBuffer;
class WeaponBuffView;
class WeaponBuffer;
namespace engine {
class CanvasGroup;
}

// The buff indicators of the HUD: wires the arrows and weapon panels to the
// weapon's buffs and lets the screen switcher hide and show them as a group.
class PowerUpsView : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<PowerUpsView>& t);

    // The group's alpha only: the panels keep running while invisible.
    void HideAll();
    void ShowAll();
    // Both panels off screen at once (the end screens).
    void ForceHideAll();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowIceArrowsBuff(int arrowsAmount);
    void ShowFireArrowsBuff(int arrowsAmount);
    void ShowWeaponBuff();
    void SetAlpha(float alpha);

    // Designer-set.
    engine::Ref<ProjectilesBuffer> _projectilesBuffer;
    engine::Ref<WeaponBuffer> _weaponBuffer;
    engine::Ref<ArrowsBuffView> _arrowsBuffView;
    engine::Ref<WeaponBuffView> _weaponBuffView;
    // Found at creation.
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};
