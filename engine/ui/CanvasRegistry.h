#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"

namespace engine {

class Canvas;
class Context;

// The run's canvases and the size of the screen they are shown on. A service
// of the context, made on first use; canvases join it while enabled.
class CanvasRegistry {
public:
    // The context's registry, made if it has none yet.
    static CanvasRegistry& Of(Context& context);

    // Screen pixels. Until the platform says otherwise the screen is a
    // portrait phone of 1080 x 1920. Sizes below one pixel are raised to one.
    const glm::vec2& ScreenSize() const { return _screenSize; }
    void SetScreenSize(const glm::vec2& size);
    // Called after the screen's size changes (a window resized, a phone
    // turned), for layouts that place things off screen. Not traced: the
    // size is the platform's, not a game event.
    ListenerList<> ScreenResized;

    // Enabled canvases in draw order: by sort order, then by creation (object
    // id); the last is drawn on top.
    std::vector<Canvas*> SortedCanvases() const;

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

private:
    glm::vec2 _screenSize{1080.f, 1920.f};
    std::vector<Ref<Canvas>> _canvases;
};

}  // namespace engine
