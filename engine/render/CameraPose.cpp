#include "engine/render/CameraPose.h"

namespace engine {

CameraPose CameraPose::Lerp(const CameraPose& a, const CameraPose& b, float t) {
    CameraPose p;
    p.position = glm::mix(a.position, b.position, t);
    // glm's slerp takes the short way round already.
    p.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, t));
    p.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t;
    return p;
}

}  // namespace engine
