#pragma once
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
class VirtualCamera;
}

// Chooses between the start camera (intro and upgrade menu) and the game
// camera, which shows the scene whenever the start camera's object is off.
class CamerasSwitcher : public engine::Component {
public:
    static void Describe(engine::data::TypeBuilder<CamerasSwitcher>& t);

    void StartCamera();
    void GameCamera();

private:
    engine::Ref<engine::VirtualCamera> _startCamera;
};
