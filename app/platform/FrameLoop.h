#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "app/platform/Platform.h"

class GameSession;

// The front end's loop over a platform: each step polls the input, hands the
// screen size to the game, runs the game frames that are due, draws and
// presents. Game frames are all of one length (the session's --dt), as many
// as the platform's clock says have passed, so that a game played in a
// window runs exactly as it does headless and can be replayed. While the
// platform is suspended the game does not advance; the time spent in the
// background is not given to it afterwards. Losing focus pauses the game.
class FrameLoop {
public:
    // Runs before each game frame, with the run's clock and the frame's
    // length; returning false ends the loop (a script's quit).
    using BeforeFrame = std::function<bool(double now, float dt)>;
    using Draw = std::function<void(glm::ivec2 screenSize)>;

    // The most clock time one step hands the game, so that a stall (a dragged
    // window, a breakpoint) is not caught up in a burst of frames.
    static constexpr double MaxStepTime = 0.1;

    FrameLoop(Platform& platform, GameSession& session, float frameTime = 1.f / 60.f);

    // One game frame per step whatever the clock: for screenshots and tests.
    void SetOneFramePerStep(bool one) { _oneFramePerStep = one; }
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

    // Game frames run through this loop (paused ones included).
    int Frames() const { return _frames; }

private:
    int FramesDue();
    void DeliverPointerEvents();

    Platform& _platform;
    GameSession& _session;
    float _frameTime;
    bool _oneFramePerStep = false;
    std::optional<glm::ivec2> _screenSize;
    BeforeFrame _beforeFrame;
    Draw _draw;
    bool _present = true;
    std::optional<double> _lastClock;
    double _owed = 0.0;  // clock time not yet run as game frames
    std::vector<PointerEvent> _events;
    int _frames = 0;
};
