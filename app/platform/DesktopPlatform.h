#pragma once
#include <string>
#include <vector>

#include "app/platform/Platform.h"

struct GLFWwindow;

// The desktop backend: a window with an OpenGL ES 3.0 context, the mouse as
// one finger, Escape or the close button to quit, minimised = suspended;
// losing focus or being minimised pauses the game.
class DesktopPlatform : public Platform {
public:
    struct Settings {
        std::string title = "Volley";
        // Portrait, like the phone the game is made for.
        glm::ivec2 size{540, 960};
        bool visible = true;
    };

    // Whether the environment names a display to open a window on.
    static bool DisplayAvailable();
    // Framebuffer pixels (origin bottom-left, y up) from a cursor position in
    // window coordinates (origin top-left, y down); the two differ in scale
    // on high-density screens.
    static glm::vec2 CursorToScreen(glm::dvec2 cursor, glm::ivec2 windowSize, glm::ivec2 framebufferSize);

    // Throws std::runtime_error when no window or context can be made.
    explicit DesktopPlatform(const Settings& settings);
    ~DesktopPlatform() override;
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    glm::ivec2 ScreenSize() const override;
    void PollEvents(std::vector<PointerEvent>& out) override;
    bool QuitRequested() const override;
    bool Suspended() const override;
    bool TakeFocusLoss() override;
    void WaitEvents() override;
    void Present() override;
    double Now() const override;

    // The GL implementation's version string, for the log.
    std::string GlVersion() const;

private:
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnFocus(GLFWwindow* window, int focused);
    static void OnIconify(GLFWwindow* window, int iconified);
    glm::vec2 CursorScreenPoint() const;

    GLFWwindow* _window = nullptr;
    std::vector<PointerEvent> _pending;
    bool _focusLost = false;
};
