#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace engine {
class Text;
}

// The change of a counter on the HUD: the text flashes to a colour for half
// the duration and back to white over the whole, its transform is punched
// (vibrato 10, elasticity 1; scale 1 again at the end) and its digits scramble
// on the way to the new number. `onTextComplete` runs when the number stands.
void PlayNumberChange(engine::Text& text, const std::string& number, const glm::vec4& flashColor, float duration,
                      const glm::vec3& punch, std::function<void()> onTextComplete = {});

// Stops a change under way where it stands and puts the counter back to white
// at scale 1, so nothing of an old change can land on a new number.
void StopNumberChange(engine::Text& text);
