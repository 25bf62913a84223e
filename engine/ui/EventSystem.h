#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/DrawItem.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class Context;
class Graphic;

// Turns pointer presses and releases into calls of the UI's pointer handlers.
// The platform queues them at screen points (pixels, origin bottom-left, y
// up); they are dispatched in the order queued at the start of the next frame,
// before any component step. The event system reads no clock, so taps work
// while the time scale is 0.
//
// A press goes to the top-most graphic that catches taps under it (see
// Canvas for the draw order; canvases by sort order); it reaches the enabled
// PointerDownHandler components of the nearest object, from the hit upwards,
// that has one. Its release goes to the PointerUpHandler components found the
// same way at the press, and is a click for the nearest PointerClickHandler
// object of the press if the release lands on that same object.
class EventSystem : public FrameSystem {
public:
    // The top-most graphic catching a tap at a point.
    struct Hit {
        Ref<GameObject> object;
        Ref<Graphic> graphic;
        Ref<Canvas> canvas;
        glm::vec2 canvasPoint{0.f};
        explicit operator bool() const { return static_cast<bool>(object); }
    };

    // The context's event system, made and added to its frame if it has none.
    static EventSystem& Of(Context& context);

    explicit EventSystem(Context& context);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    void QueuePress(const glm::vec2& screenPoint, int pointerId = 0);
    void QueueRelease(const glm::vec2& screenPoint, int pointerId = 0);
    // A press and its release, dispatched in the same frame.
    void QueueTap(const glm::vec2& screenPoint, int pointerId = 0);
    size_t QueuedCount() const { return _queue.size(); }

    // Whether a press of this pointer awaits its release.
    bool IsPressed(int pointerId = 0) const;

    // What a press at the point would hit now (nothing: an empty hit).
    Hit Raycast(const glm::vec2& screenPoint) const;

    void OnFrameStart() override;

private:
    enum class Kind { Press, Release };
    struct QueuedEvent {
        Kind kind;
        glm::vec2 point;
        int pointerId;
    };
    struct Press {
        int pointerId;
        glm::vec2 position;
        Ref<GameObject> upTarget;
        Ref<GameObject> clickTarget;
    };

    static PointerEventData EventData(const QueuedEvent& event, glm::vec2 pressPosition, const Hit& hit);
    void HandlePress(const QueuedEvent& event);
    void HandleRelease(const QueuedEvent& event);

    Context& _context;
    std::vector<QueuedEvent> _queue;
    std::vector<QueuedEvent> _dispatching;
    std::vector<Press> _presses;
    mutable std::vector<DrawItem> _items;
};

}  // namespace engine
