#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "game/powerups/BuffPanel.h"

namespace engine {
class Text;
}

// The HUD panel of the double ballista: the seconds left, counting down each
// frame while the text turns from white to red; it slides out at 0.
class WeaponBuffView : public BuffPanel {
public:
    static void Describe(engine::data::TypeBuilder<WeaponBuffView>& t);

    static constexpr glm::vec4 White{1.f, 1.f, 1.f, 1.f};
    static constexpr glm::vec4 Red{1.f, 0.f, 0.f, 1.f};

    // Whole seconds, halves to the even neighbour (2.5 shows 2, 3.5 shows 4).
    static std::string Rounded(float seconds);

    void Show(float buffTime);
    void ForceHide();

protected:
    void OnFrame() override;

private:
    void UpdateTimer();
    void BuffEnd();
    void Hide();
    void ShowTimer();

    // Designer-set.
    engine::Ref<engine::Text> _buffTimer;
    // Run-time.
    float _timer = 0.f;
    bool _buffTime = false;
};
