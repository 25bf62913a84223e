#pragma once
#include <glm/glm.hpp>
#include <vector>

// A press or release of a pointer (the mouse button, a finger) at a screen
// point: framebuffer pixels, origin at the bottom-left, y up.
struct PointerEvent {
    enum class Kind { Press, Release };
    Kind kind = Kind::Press;
    glm::vec2 screenPoint{0.f};
    int pointerId = 0;
};

// What a front end needs from the machine it runs on: a screen to draw on, the
// pointer input, a quit request, whether the app is in the background, and a
// clock. One backend per platform (headless, desktop, later the browser); the
// frame loop and the renderer know only this interface.
class Platform {
public:
    virtual ~Platform() = default;

    // The drawable size in pixels.
    virtual glm::ivec2 ScreenSize() const = 0;
    // Gathers what happened since the last call; pointer events are appended
    // in the order they happened.
    virtual void PollEvents(std::vector<PointerEvent>& out) = 0;
    // Escape, the window's close button, or the backend's own end.
    virtual bool QuitRequested() const = 0;
    // Minimised or hidden: the game must not advance, as a phone app stops in
    // the background.
    virtual bool Suspended() const = 0;
    // Whether the app lost the player's attention (focus, minimised, hidden)
    // since the last call: the game pauses until a tap.
    virtual bool TakeFocusLoss() = 0;
    // Sleeps until something happens; called while suspended.
    virtual void WaitEvents() = 0;
    // Shows the frame just drawn.
    virtual void Present() = 0;
    // Seconds of a monotonic clock.
    virtual double Now() const = 0;
};
