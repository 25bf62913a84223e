#pragma once
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/PointerDownHandler.h"

// Turns the player's first tap on its image into the one-time start of play.
class GameStarter : public engine::Component, public engine::PointerDownHandler {
public:
    static void Describe(engine::data::TypeBuilder<GameStarter>& t);

    engine::Callback<> GameStarted{this, "GameStarted"};

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    bool Interactable() const { return _interactable; }

protected:
    void OnFirstFrame() override;

private:
    engine::Routine Enable();

    const float _timeBeforeEnable = 2.f;
    bool _interactable = false;
};
