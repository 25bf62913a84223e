#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around a local centre, turned and scaled with its object.
// Under a rotated parent of uneven scale the world box would be skewed; it is
// taken as the nearest unskewed box.
class BoxCollider : public Collider {
public:
    const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& center);
    const glm::vec3& Size() const { return _size; }
    void SetSize(const glm::vec3& size);

protected:
    WorldShape ShapeFor(const glm::mat4& localToWorld) const override;

private:
    glm::vec3 _center{0.f};
    glm::vec3 _size{1.f};
};

}  // namespace engine
