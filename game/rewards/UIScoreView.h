#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
class Text;
}

// The score counter of the HUD: every change flashes a colour, punches the
// text and scrambles its digits on the way to the new number.
class UIScoreView : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<UIScoreView>& t);

    static constexpr glm::vec4 Yellow{1.f, 0.92156863f, 0.015686275f, 1.f};
    static constexpr glm::vec4 Red{1.f, 0.f, 0.f, 1.f};
    static constexpr glm::vec4 White{1.f, 1.f, 1.f, 1.f};

    glm::vec3 PunchVector() const { return glm::vec3(1.f) * _punchScale; }

    // Shows the number at once.
    void Initialize(int32_t currentScore);
    void AddScore(int32_t currentScore);
    void DecreaseScore(int32_t currentScore);
    void UpdateView(int32_t currentScore, const glm::vec4& color);

private:
    // Designer-set.
    engine::Ref<engine::Text> _scoreText;
    // Fixed.
    const float _textAnimDuration = 0.3f;
    const float _punchScale = 0.1f;
};
