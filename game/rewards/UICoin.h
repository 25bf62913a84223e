#pragma once
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/di/Factory.h"
#include "engine/render/Camera.h"

// A screen-space coin. For now only what the level's composition needs: it
// is made by a factory and given the main camera.
class UICoin : public engine::Component {
public:
    using Factory = engine::di::Factory<UICoin, engine::Camera*>;

    static void Describe(engine::data::TypeBuilder<UICoin>& t) {
        t.Constructor(&UICoin::Constructor, {{"mainCamera"}});
    }

    void Constructor(engine::Camera* mainCamera) { _mainCamera = mainCamera; }
    engine::Camera* MainCamera() const { return _mainCamera.Get(); }

private:
    engine::Ref<engine::Camera> _mainCamera;
};
