#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "game/powerups/BuffPanel.h"

namespace engine {
class Image;
class Text;
}

// The HUD panel of the ice and fire arrows: the kind's picture and the
// buffed volleys left. It slides in when a buff starts, flashes and counts
// down at each shot and slides out once the count has shown 0.
class ArrowsBuffView : public BuffPanel {
public:
    static void Describe(engine::data::TypeBuilder<ArrowsBuffView>& t);

    static constexpr glm::vec4 Red{1.f, 0.f, 0.f, 1.f};

    glm::vec3 PunchVector() const { return glm::vec3(1.f) * _punchScale; }

    void ShowIceArrowsBuffCounter(int arrowsAmount);
    void ShowFireArrowsBuffCounter(int arrowsAmount);
    void DecreaseCounter(int current);
    void ForceHide();

private:
    void ShowCounter(const std::string& picture, int arrowsAmount);
    void Show();
    void Hide();

    // Designer-set.
    engine::Ref<engine::Image> _arrowsType;
    std::string _iceArrow;
    std::string _fireArrow;
    engine::Ref<engine::Text> _arrowsCounter;
    // Fixed.
    const float _punchScale = 0.2f;
    const float _textAnimDuration = 0.3f;
};
