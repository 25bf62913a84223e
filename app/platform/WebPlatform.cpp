/*
 * Turns browser callbacks into the state a frame loop polls. The listeners queue pointer events or
 * set flags; PollEvents, called from the step, hands the queue over and refits the canvas.
 * RunFrames gives the step to the browser, which calls it through Step until it returns false.
 * Listeners and loop hold this object's address, so it must outlive their use of it.
 */
#include "app/platform/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <stdexcept>

#include "app/platform/ScreenPoint.h"

// The context comes first, so that a throw leaves no listener holding a dead object's address.
// FitCanvas runs before the listeners, so the first pointer event has sizes to convert with.
WebPlatform::WebPlatform(const Settings& settings) : _canvas(settings.canvas) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_TRUE;
    _context = emscripten_webgl_create_context(_canvas.c_str(), &attributes);
    if (_context <= 0) throw std::runtime_error("this browser cannot make a WebGL2 context on " + _canvas);
    emscripten_webgl_make_context_current(_context);
    FitCanvas();

    // Touch handlers return true: the browser then sends no mouse events
    // made up from the same touch, and neither scrolls nor zooms.
    const char* canvas = _canvas.c_str();
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(canvas, this, EM_TRUE, OnMouse);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnBlur);
    // A page opened in a background tab gets no change event for it. Without this query SetHidden
    // would take the later show for no change.
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) _hidden = visibility.hidden;
}

WebPlatform::~WebPlatform() {
    emscripten_html5_remove_all_event_listeners();
    if (_context > 0) emscripten_webgl_destroy_context(_context);
}

// Moves the wake-up flag on by one call: after a show the first poll makes Suspended() true, the
// second clears it. Suspended() must therefore be read after the poll.
void WebPlatform::PollEvents(std::vector<PointerEvent>& out) {
    _resuming = _wokeUp;
    _wokeUp = false;
    FitCanvas();
    out.insert(out.end(), _pending.begin(), _pending.end());
    _pending.clear();
}

double WebPlatform::Now() const { return emscripten_get_now() / 1000.0; }

// _step is set before the loop starts, as Step ends the loop when it finds none. SetHidden pauses
// nothing until then, so a page already hidden is paused here.
void WebPlatform::RunFrames(std::function<bool()> step) {
    _step = std::move(step);
    // 0: at the display's own rate; false: return to the caller.
    emscripten_set_main_loop_arg(Step, this, 0, EM_FALSE);
    if (_hidden) emscripten_pause_main_loop();
}

// When the size cannot be read, the last one stays. 393 by 851 CSS pixels at a ratio of 2.75 give
// 1080.75 by 2340.25, rounded to 1081 by 2340.
void WebPlatform::FitCanvas() {
    glm::dvec2 css;
    if (emscripten_get_element_css_size(_canvas.c_str(), &css.x, &css.y) != EMSCRIPTEN_RESULT_SUCCESS) return;
    const double ratio = emscripten_get_device_pixel_ratio();
    const glm::ivec2 pixels(static_cast<int>(std::lround(css.x * ratio)), static_cast<int>(std::lround(css.y * ratio)));
    // Stored before the early return: zooming can turn 800 at ratio 1 into 400 at ratio 2, the
    // same pixels but another scale for pointers.
    _cssSize = css;
    // Setting a canvas's size clears it, even when the size is the same.
    if (pixels == _pixels) return;
    emscripten_set_canvas_element_size(_canvas.c_str(), pixels.x, pixels.y);
    _pixels = pixels;
}

void WebPlatform::Pointer(PointerEvent::Kind kind, glm::dvec2 cssPoint, int id) {
    PointerEvent e;
    e.kind = kind;
    e.screenPoint = ToScreenPoint(cssPoint, glm::ivec2(glm::round(_cssSize)), _pixels);
    e.pointerId = id;
    _pending.push_back(e);
}

void WebPlatform::SetHidden(bool hidden) {
    if (hidden == _hidden) return;
    _hidden = hidden;
    if (hidden) _focusLost = true;
    // Without a step there is no loop to pause or resume: RunFrames has not run, or Step has ended
    // it.
    if (!_step) return;
    if (hidden) {
        // A finger down when the page went away never comes up here.
        _pending.clear();
        emscripten_pause_main_loop();
    } else {
        _wokeUp = true;
        emscripten_resume_main_loop();
    }
}

int WebPlatform::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    const EmscriptenTouchEvent& touches = *event;
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) return EM_TRUE;
    const auto kind = type == EMSCRIPTEN_EVENT_TOUCHSTART ? PointerEvent::Kind::Press : PointerEvent::Kind::Release;
    // The list also holds fingers that merely stay down; isChanged marks those the event is about.
    // A cancelled touch counts as a release, so its press does not stay open.
    for (int i = 0; i < touches.numTouches; ++i) {
        const EmscriptenTouchPoint& t = touches.touches[i];
        if (!t.isChanged) continue;
        platform.Pointer(kind, {static_cast<double>(t.targetX), static_cast<double>(t.targetY)},
                         static_cast<int>(t.identifier));
    }
    return EM_TRUE;
}

int WebPlatform::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    const EmscriptenMouseEvent& mouse = *event;
    if (mouse.button != 0) return EM_FALSE;
    const auto kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PointerEvent::Kind::Press : PointerEvent::Kind::Release;
    static_cast<WebPlatform*>(self)->Pointer(kind, {static_cast<double>(mouse.targetX), static_cast<double>(mouse.targetY)}, 0);
    return EM_TRUE;
}

int WebPlatform::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    static_cast<WebPlatform*>(self)->SetHidden(event->hidden);
    return EM_TRUE;
}

int WebPlatform::OnBlur(int, const EmscriptenFocusEvent*, void* self) {
    static_cast<WebPlatform*>(self)->_focusLost = true;
    return EM_FALSE;
}

void WebPlatform::Step(void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    // The step is dropped only after it has returned. With _step empty, a later visibility change
    // leaves the cancelled loop alone.
    if (platform._step && platform._step()) return;
    platform._quit = true;
    platform._step = nullptr;
    emscripten_cancel_main_loop();
}
