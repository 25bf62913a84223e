#include "game/shared/GameStarter.h"

#include "engine/ui/Image.h"

void GameStarter::Describe(engine::data::TypeBuilder<GameStarter>& t) { t.Requires<engine::Image>("Image"); }

void GameStarter::OnFirstFrame() { StartRoutine(Enable()); }

engine::Routine GameStarter::Enable() {
    co_await engine::WaitForSeconds(_timeBeforeEnable);
    _interactable = true;
}

void GameStarter::OnPointerDown(const engine::PointerEventData&) {
    if (!_interactable) return;
    GameStarted.Raise();
    // No later press may reach it: the start is accepted once per level.
    SetEnabled(false);
}
