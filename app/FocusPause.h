#pragma once

namespace engine {
class Context;
}

// Stops the game while the player is away (the window lost focus or was
// minimised, the page was hidden), so that a phone call never costs a level:
// no game time passes, and the tap that brings the game back is not given to
// it. Traced as "App.Pause" and "App.Resume".
class FocusPause {
public:
    explicit FocusPause(engine::Context& context) : _context(context) {}

    bool Paused() const { return _paused; }
    // Whether a Pause now would pause: not while paused, nor before the game
    // has run a frame (there is nothing to keep yet, and a window that opens
    // under the pointer of a display without a window manager loses focus
    // before its first frame: paused then, it would never start).
    bool CanPause() const;
    // Seconds of frames that passed while paused: the run's clock counts
    // them, the game's does not.
    double PausedSeconds() const { return _pausedSeconds; }

    // Pauses when CanPause says so.
    void Pause();
    // A frame's time spent paused.
    void PassPaused(double dt) { _pausedSeconds += dt; }

    // Whether the pause takes the pointer input instead of the game: a press
    // or a tap while paused resumes, and the press's release goes with it. A
    // release whose press the game had before the pause is the game's.
    bool TakePress();
    bool TakeRelease();
    bool TakeTap();

private:
    void Resume();

    engine::Context& _context;
    bool _paused = false;
    bool _releaseIsOurs = false;
    double _pausedSeconds = 0.0;
};
