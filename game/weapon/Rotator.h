#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

// Turns its object about its own axes while switched on.
class Rotator : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<Rotator>& t) { t.Field("_rotationSpeed", &Rotator::_rotationSpeed); }

    void StartRotate() { _rotate = true; }
    void StopRotate() { _rotate = false; }
    // Switches the component off for good, so that a later StartRotate turns nothing.
    void Disable();
    bool Rotating() const { return _rotate; }

protected:
    void OnFrame() override;

private:
    void Rotate();

    float _rotationSpeed = 2.f;
    const glm::vec3 _rotateVector{0.f, 360.f, 0.f};
    bool _rotate = false;
};
