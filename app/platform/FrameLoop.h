#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "app/platform/Platform.h"

class GameSession;

// The front end's loop over a platform: each step polls the input, hands the
// screen size and the pointer events to the game's UI, advances the game by
// the frame time, draws and presents. While the platform is suspended the
// game does not advance; the time spent in the background is not given to
// it afterwards.
class FrameLoop {
public:
    // Runs before the frame, with the unscaled time and the coming frame's
    // length; returning false ends the loop (a script's quit).
    using BeforeFrame = std::function<bool(double now, float dt)>;
    using Draw = std::function<void(glm::ivec2 screenSize)>;

    // The longest step the game is given, so that a stall (a dragged window,
    // a breakpoint) does not make arrows jump through walls.
    static constexpr float MaxFrameTime = 0.1f;
    // The first frame, and the first after a pause, have no measured length.
    static constexpr float NominalFrameTime = 1.f / 60.f;

    FrameLoop(Platform& platform, GameSession& session);

    // A fixed frame time instead of the platform's clock: for screenshots and
    // runs that must repeat exactly.
    void SetFixedFrameTime(std::optional<float> dt) { _fixedDt = dt; }
    void SetBeforeFrame(BeforeFrame beforeFrame) { _beforeFrame = std::move(beforeFrame); }
    void SetDraw(Draw draw) { _draw = std::move(draw); }
    // Whether Step presents the frame it drew (a screenshot run reads it back
    // instead).
    void SetPresent(bool present) { _present = present; }
    // A screen of this size for the game, whatever the platform's (an
    // offscreen frame of its own size).
    void SetScreenSize(std::optional<glm::ivec2> size) { _screenSize = size; }

    // One pass; false once the loop should end.
    bool Step();
    void Run();

    // Frames the game has advanced through this loop.
    int Frames() const { return _frames; }

private:
    float NextFrameTime();

    Platform& _platform;
    GameSession& _session;
    std::optional<float> _fixedDt;
    std::optional<glm::ivec2> _screenSize;
    BeforeFrame _beforeFrame;
    Draw _draw;
    bool _present = true;
    std::optional<double> _lastClock;
    std::vector<PointerEvent> _events;
    int _frames = 0;
};
