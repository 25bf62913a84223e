#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/CameraPose.h"

namespace engine {

// A perspective camera at its object's world pose, looking along the object's
// forward (+z) with its up (+y) up; the object's scale is ignored.
//
// The engine's axes (x right, y up, z forward) are left-handed; GL eye space
// is right-handed and looks down -z. ViewMatrix() does that conversion (it
// mirrors z), so model matrices from transforms go to GL unchanged, but the
// mirror reverses the winding of every triangle: a face wound
// counter-clockwise seen from outside in engine space is clockwise on the GL
// screen (draw with glFrontFace(GL_CW), or wind meshes the other way).
//
// Screen points are in pixels of the viewport given, with the origin at the
// bottom-left and y up; given a canvas's size they are canvas pixels.
class Camera : public Component {
public:
    struct Ray {
        glm::vec3 origin;
        glm::vec3 direction;  // unit length
    };

    // The first enabled camera marked main on an active object, in the order
    // cameras were enabled; null when there is none.
    static Camera* Main(Context& context);

    // Designer-set.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float distance) { _nearClipPlane = distance; }
    float FarClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float distance) { _farClipPlane = distance; }
    bool IsMain() const { return _isMain; }
    void SetMain(bool main) { _isMain = main; }
    const glm::vec4& BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const glm::vec4& color) { _backgroundColor = color; }
    // The aspect (width / height) the field of view is meant for. On a
    // narrower screen the vertical field widens so that the width seen at
    // that aspect stays in view; on a wider one it is kept. 0: the vertical
    // field is always the field of view.
    float KeepWidthAspect() const { return _keepWidthAspect; }
    void SetKeepWidthAspect(float aspect) { _keepWidthAspect = aspect > 0.f ? aspect : 0.f; }

    // The vertical field of view, in degrees, drawn on a screen of `aspect`.
    float VerticalFieldOfView(float aspect) const;

    CameraPose Pose() const;

    // World to GL eye space (right-handed, looking down -z).
    glm::mat4 ViewMatrix() const;
    // GL eye space to GL clip space (depth -1..1) for width / height `aspect`.
    glm::mat4 ProjectionMatrix(float aspect) const;

    // (x, y) in pixels from the bottom-left of the viewport, z the distance
    // along the camera's forward. A point behind the camera (z < 0) comes back
    // mirrored through the centre, as the projection gives it: check z.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, float viewportWidth, float viewportHeight) const;
    // The ray from the near plane through a screen point, into the scene.
    Ray ScreenPointToRay(const glm::vec2& screen, float viewportWidth, float viewportHeight) const;

    template <class B>
    static void Describe(B& b) {
        b.Field("fieldOfView", &Camera::_fieldOfView);
        b.Field("nearClipPlane", &Camera::_nearClipPlane);
        b.Field("farClipPlane", &Camera::_farClipPlane);
        b.Field("main", &Camera::_isMain);
        b.Field("backgroundColor", &Camera::_backgroundColor);
        b.Field("keepWidthAspect", &Camera::_keepWidthAspect);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Designer-set.
    float _fieldOfView = 60.f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.f;
    bool _isMain = false;
    glm::vec4 _backgroundColor{0.f, 0.f, 0.f, 1.f};
    float _keepWidthAspect = 0.f;
};

}  // namespace engine
