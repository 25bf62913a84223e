/*
 * Wraps one GLFW window and turns its callbacks into state that the caller polls. The constructor
 * stores the object's address in the window, and the static callbacks use it to queue pointer
 * events and note a loss of focus. PollEvents and TakeFocusLoss hand these over and clear them.
 * GLFW delivers the callbacks while events are polled or waited for, so input stands still unless
 * PollEvents or WaitEvents is called.
 */
#include "app/platform/DesktopPlatform.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "app/platform/ScreenPoint.h"

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

namespace {

// GLFW reports the reason for a failure through the callback, not the failing call, so the text is
// kept here for the exceptions.
std::string g_lastError;

void OnError(int, const char* description) { g_lastError = description ? description : "unknown error"; }

}  // namespace

bool DesktopPlatform::DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as missing; either one is enough.
    return (x11 && *x11) || (wayland && *wayland);
}

glm::vec2 DesktopPlatform::CursorToScreen(glm::dvec2 cursor, glm::ivec2 windowSize, glm::ivec2 framebufferSize) {
    return ToScreenPoint(cursor, windowSize, framebufferSize);
}

DesktopPlatform::DesktopPlatform(const Settings& settings) {
    // Installed before glfwInit, so that a failure there already has its message.
    glfwSetErrorCallback(OnError);
    if (!glfwInit()) throw std::runtime_error("cannot open a window: " + g_lastError);
    // Hints affect only windows created after them, so they all come before glfwCreateWindow.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, settings.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    _window = glfwCreateWindow(settings.size.x, settings.size.y, settings.title.c_str(), nullptr, nullptr);
    if (!_window) {
        // The destructor does not run when the constructor throws, so GLFW is shut down here.
        glfwTerminate();
        throw std::runtime_error("cannot make an OpenGL ES 3.0 window: " + g_lastError);
    }
    // The swap interval applies to the current context, so the context is made current first.
    glfwMakeContextCurrent(_window);
    glfwSwapInterval(1);
    // Set ahead of the callbacks, which read it without a null check.
    glfwSetWindowUserPointer(_window, this);
    glfwSetMouseButtonCallback(_window, OnMouseButton);
    glfwSetKeyCallback(_window, OnKey);
    // Events, not the focus attribute: a window that never had focus (a
    // hidden one, one on a display without a window manager) never loses it.
    glfwSetWindowFocusCallback(_window, OnFocus);
    glfwSetWindowIconifyCallback(_window, OnIconify);
}

DesktopPlatform::~DesktopPlatform() {
    // The window goes first: glfwTerminate destroys any window left and would make this handle
    // invalid.
    glfwDestroyWindow(_window);
    glfwTerminate();
}

glm::ivec2 DesktopPlatform::ScreenSize() const {
    glm::ivec2 size;
    glfwGetFramebufferSize(_window, &size.x, &size.y);
    return size;
}

void DesktopPlatform::PollEvents(std::vector<PointerEvent>& out) {
    glfwPollEvents();
    // The poll above fills `_pending` through the callbacks. Events already in `out` stay, ahead
    // of the new ones.
    out.insert(out.end(), _pending.begin(), _pending.end());
    _pending.clear();
}

bool DesktopPlatform::QuitRequested() const { return glfwWindowShouldClose(_window) != 0; }

bool DesktopPlatform::Suspended() const {
    const glm::ivec2 size = ScreenSize();
    // A framebuffer with no width or height leaves nothing to draw on, so it counts as suspended
    // even when not minimised.
    return glfwGetWindowAttrib(_window, GLFW_ICONIFIED) != 0 || size.x == 0 || size.y == 0;
}

// Reading clears the flag, so each loss is reported once.
bool DesktopPlatform::TakeFocusLoss() { return std::exchange(_focusLost, false); }

// Wakes after a quarter of a second even without events, so the caller can check its state again.
void DesktopPlatform::WaitEvents() { glfwWaitEventsTimeout(0.25); }

void DesktopPlatform::Present() { glfwSwapBuffers(_window); }

double DesktopPlatform::Now() const { return glfwGetTime(); }

std::string DesktopPlatform::GlVersion() const {
    // glGetString needs a current context, which the constructor provides; a null result becomes
    // "unknown".
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version ? version : "unknown";
}

glm::vec2 DesktopPlatform::CursorScreenPoint() const {
    glm::dvec2 cursor;
    glfwGetCursorPos(_window, &cursor.x, &cursor.y);
    glm::ivec2 window;
    glfwGetWindowSize(_window, &window.x, &window.y);
    return CursorToScreen(cursor, window, ScreenSize());
}

void DesktopPlatform::OnMouseButton(GLFWwindow* window, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    auto* self = static_cast<DesktopPlatform*>(glfwGetWindowUserPointer(window));
    PointerEvent e;
    e.kind = action == GLFW_PRESS ? PointerEvent::Kind::Press : PointerEvent::Kind::Release;
    // The button callback carries no position, so the cursor is read while the event is handled.
    e.screenPoint = self->CursorScreenPoint();
    self->_pending.push_back(e);
}

void DesktopPlatform::OnKey(GLFWwindow* window, int key, int, int action, int) {
    // This only marks the window for closing; QuitRequested then reports it.
    if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS) glfwSetWindowShouldClose(window, GLFW_TRUE);
}

void DesktopPlatform::OnFocus(GLFWwindow* window, int focused) {
    // Regaining focus does not clear the flag, so a brief loss between two polls is still seen.
    if (!focused) static_cast<DesktopPlatform*>(glfwGetWindowUserPointer(window))->_focusLost = true;
}

void DesktopPlatform::OnIconify(GLFWwindow* window, int iconified) {
    // Shares the flag with OnFocus, so minimising a focused window within one poll is reported
    // once.
    if (iconified) static_cast<DesktopPlatform*>(glfwGetWindowUserPointer(window))->_focusLost = true;
}
