#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/platform/Platform.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenVisibilityChangeEvent;
struct EmscriptenFocusEvent;

// The browser backend: a WebGL2 context on the page's canvas, each finger (or
// a desktop browser's mouse) as a pointer, the page's visibility as
// suspension; hiding the page or leaving it (blur) pauses the game. The canvas is kept at its CSS size times the device pixel
// ratio, so it is sharp on high-density screens. The browser owns the frame
// loop: RunFrames hands a step to it, and it is paused while the page is
// hidden.
class WebPlatform : public Platform {
public:
    struct Settings {
        // CSS selector of the canvas to draw on.
        std::string canvas = "#canvas";
    };

    // Throws std::runtime_error when the browser cannot make a WebGL2 context.
    explicit WebPlatform(const Settings& settings);
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    glm::ivec2 ScreenSize() const override { return _pixels; }
    void PollEvents(std::vector<PointerEvent>& out) override;
    bool QuitRequested() const override { return _quit; }
    bool Suspended() const override { return _hidden || _resuming; }
    bool TakeFocusLoss() override { return std::exchange(_focusLost, false); }
    // Nothing to wait for: the browser stops calling while the page is hidden.
    void WaitEvents() override {}
    // The browser shows the frame when the step returns.
    void Present() override {}
    double Now() const override;

    // Calls `step` once per display frame until it returns false. Returns at
    // once: the browser calls the step from then on.
    void RunFrames(std::function<bool()> step);

private:
    void FitCanvas();
    void Pointer(PointerEvent::Kind kind, glm::dvec2 cssPoint, int id);
    void SetHidden(bool hidden);
    static int OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static int OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static int OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    static int OnBlur(int type, const EmscriptenFocusEvent* event, void* self);
    static void Step(void* self);

    std::string _canvas;
    int _context = 0;
    glm::dvec2 _cssSize{0.0};
    glm::ivec2 _pixels{0};
    std::vector<PointerEvent> _pending;
    bool _hidden = false;
    // The step after the page shows again counts as suspended once, so the
    // time spent hidden is not handed to the game.
    bool _wokeUp = false;
    bool _resuming = false;
    bool _quit = false;
    bool _focusLost = false;
    std::function<bool()> _step;
};
