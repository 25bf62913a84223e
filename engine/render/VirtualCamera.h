#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/CameraPose.h"

namespace engine {

// A place the main camera may be shown from. The enabled virtual camera of
// highest priority on an active object is live (the most recently enabled
// wins a tie), and the camera brain on the main camera follows it. Switching
// a virtual camera's object off hands the view to the next one.
//
// Its pose is its own transform's world pose, unless it follows an object
// (then it stands at that object's position plus the follow offset, in world
// space) or looks at one (then it turns its forward towards that object,
// world up kept up).
class VirtualCamera : public Component {
public:
    // Designer-set.
    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    const Ref<GameObject>& Follow() const { return _follow; }
    void SetFollow(GameObject* target) { _follow.Reset(target); }
    const glm::vec3& FollowOffset() const { return _followOffset; }
    void SetFollowOffset(const glm::vec3& offset) { _followOffset = offset; }
    const Ref<GameObject>& LookAt() const { return _lookAt; }
    void SetLookAt(GameObject* target) { _lookAt.Reset(target); }

    CameraPose Pose() const;

    template <class B>
    static void Describe(B& b) {
        b.Field("priority", &VirtualCamera::_priority);
        b.Field("fieldOfView", &VirtualCamera::_fieldOfView);
        b.Field("follow", &VirtualCamera::_follow);
        b.Field("followOffset", &VirtualCamera::_followOffset);
        b.Field("lookAt", &VirtualCamera::_lookAt);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Designer-set.
    int _priority = 10;
    float _fieldOfView = 60.f;
    Ref<GameObject> _follow;
    glm::vec3 _followOffset{0.f};
    Ref<GameObject> _lookAt;
};

}  // namespace engine
