/*
 * Holds the game behind one paused flag: the press or tap that finds it set clears it and is kept
 * from the game.
 */
#include "app/FocusPause.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"

bool FocusPause::CanPause() const { return !_paused && _context.time().FrameCount() > 0; }

void FocusPause::Pause() {
    if (!CanPause()) return;
    _paused = true;
    _context.trace().Emit("App.Pause", nullptr, nlohmann::json::array());
}

bool FocusPause::TakePress() {
    if (!_paused) return false;
    Resume();
    // Kept past Resume, as the release comes once _paused is false and must still be withheld.
    _releaseIsOurs = true;
    return true;
}

bool FocusPause::TakeRelease() {
    if (!_releaseIsOurs) return false;
    _releaseIsOurs = false;
    return true;
}

bool FocusPause::TakeTap() {
    if (!_paused) return false;
    Resume();
    return true;
}

void FocusPause::Resume() {
    _paused = false;
    _context.trace().Emit("App.Resume", nullptr, nlohmann::json::array());
}
