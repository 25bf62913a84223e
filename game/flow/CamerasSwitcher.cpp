/*
 * Switches the view by turning the start camera's object on or off; without a start camera both
 * calls do nothing.
 */
#include "game/flow/CamerasSwitcher.h"

#include "engine/render/VirtualCamera.h"

void CamerasSwitcher::Describe(engine::data::TypeBuilder<CamerasSwitcher>& t) {
    t.Field("_startCamera", &CamerasSwitcher::_startCamera);
}

void CamerasSwitcher::StartCamera() {
    if (auto* camera = _startCamera.Get()) camera->gameObject().SetActive(true);
}

void CamerasSwitcher::GameCamera() {
    if (auto* camera = _startCamera.Get()) camera->gameObject().SetActive(false);
}
