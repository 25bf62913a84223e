/*
 * Holds queued presses and releases until the frame starts, then tests each against the canvases'
 * draw items and calls handlers found by climbing from the hit object. A press that hits something
 * is recorded under its pointer id with its up and click targets; the release takes that record
 * out and compares its own hit with it. Handlers may destroy objects, so targets are held by Ref
 * and fetched again before use.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"

namespace engine {

namespace {

// Disabled handlers do not count, so the climb in NearestHandlerObject passes over them to an
// ancestor.
template <class Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& c : object.Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
    return false;
}

// The hit object or its nearest ancestor with an enabled handler.
template <class Handler>
GameObject* NearestHandlerObject(GameObject* from) {
    for (GameObject* o = from; o; o = o->Parent())
        if (HasHandler<Handler>(*o)) return o;
    return nullptr;
}

// Calls every enabled handler of the object in component order. Each is
// checked again just before its call: an earlier one may have switched it
// off, deactivated the object or asked for its destruction.
template <class Handler, class Call>
void Send(GameObject* object, Call call) {
    if (!object || object->DestroyRequested()) return;
    // The targets are gathered before the first call because a handler may add or remove
    // components, which could invalidate a loop over Components().
    std::vector<Ref<Component>> targets;
    for (const auto& c : object->Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) targets.emplace_back(c.get());
    const Ref<GameObject> owner(object);
    for (const auto& target : targets) {
        Component* c = target.Get();
        if (!c || !c->IsActiveAndEnabled() || !owner || owner->DestroyRequested()) continue;
        // The cast to a reference cannot fail, since each target passed the same cast when it was
        // gathered.
        call(*dynamic_cast<Handler*>(c));
    }
}

}  // namespace

EventSystem& EventSystem::Of(Context& context) {
    if (auto* events = context.services().Find<EventSystem>()) return *events;
    return context.services().Emplace<EventSystem>(context);
}

// The destructor uses the context again to unregister, so the context must outlive the event
// system.
EventSystem::EventSystem(Context& context) : _context(context) { _context.AddSystem(*this); }

EventSystem::~EventSystem() { _context.RemoveSystem(*this); }

// Stores only the point; what it hits is decided at dispatch, from the layout of that moment.
void EventSystem::QueuePress(const glm::vec2& screenPoint, int pointerId) {
    _queue.push_back({Kind::Press, screenPoint, pointerId});
}

void EventSystem::QueueRelease(const glm::vec2& screenPoint, int pointerId) {
    _queue.push_back({Kind::Release, screenPoint, pointerId});
}

void EventSystem::QueueTap(const glm::vec2& screenPoint, int pointerId) {
    QueuePress(screenPoint, pointerId);
    QueueRelease(screenPoint, pointerId);
}

bool EventSystem::IsPressed(int pointerId) const {
    return std::any_of(_presses.begin(), _presses.end(), [&](const Press& p) { return p.pointerId == pointerId; });
}

EventSystem::Hit EventSystem::Raycast(const glm::vec2& screenPoint) const {
    const std::vector<Canvas*> canvases = CanvasRegistry::Of(_context).SortedCanvases();
    // Both loops run backwards through draw order, so the first match is the one drawn on top.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        // Converted for each canvas, since each may have its own scale factor.
        const glm::vec2 point = (*canvas)->ScreenToCanvas(screenPoint);
        // A buffer reused between calls. CollectDrawItems only appends, so it must be emptied for
        // each canvas.
        _items.clear();
        (*canvas)->CollectDrawItems(_items);
        for (auto item = _items.rbegin(); item != _items.rend(); ++item) {
            if (!item->catchesTaps || !item->rect.Contains(point)) continue;
            Hit hit;
            hit.graphic = item->graphic;
            hit.object.Reset(&item->graphic->gameObject());
            hit.canvas.Reset(*canvas);
            hit.canvasPoint = point;
            return hit;
        }
    }
    return Hit{};
}

void EventSystem::OnFrameStart() {
    // Events queued by the handlers themselves wait for the next frame.
    _dispatching.clear();
    // After the swap handlers append to _queue while the loop reads _dispatching, so the iteration
    // stays valid.
    std::swap(_dispatching, _queue);
    for (const QueuedEvent& event : _dispatching) {
        if (event.kind == Kind::Press) HandlePress(event);
        else HandleRelease(event);
    }
    _dispatching.clear();
}

PointerEventData EventSystem::EventData(const QueuedEvent& event, glm::vec2 pressPosition, const Hit& hit) {
    PointerEventData data;
    data.pointerId = event.pointerId;
    data.position = event.point;
    data.pressPosition = pressPosition;
    data.canvasPosition = hit.canvasPoint;
    data.hitObject = hit.object;
    return data;
}

void EventSystem::HandlePress(const QueuedEvent& event) {
    // A second press of a pointer that was never released starts over: the
    // first one gets its release (without a click), so nothing stays pressed.
    auto stale = std::find_if(_presses.begin(), _presses.end(), [&](const Press& p) { return p.pointerId == event.pointerId; });
    if (stale != _presses.end()) {
        const Press dropped = *stale;
        _presses.erase(stale);
        // This release carries the new press's point as its position and the old press's point as
        // its pressPosition.
        const PointerEventData data = EventData(event, dropped.position, Raycast(event.point));
        Send<PointerUpHandler>(dropped.upTarget.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    }
    const Hit hit = Raycast(event.point);
    const PointerEventData data = EventData(event, event.point, hit);
    // A press on nothing leaves no record, so its release is dropped in HandleRelease as well.
    if (!hit) return;

    Press press{event.pointerId, event.point, {}, {}};
    press.upTarget.Reset(NearestHandlerObject<PointerUpHandler>(hit.object.Get()));
    press.clickTarget.Reset(NearestHandlerObject<PointerClickHandler>(hit.object.Get()));
    // Recorded before the down handlers run, so IsPressed is already true for them. A hit without
    // up or click handlers is recorded too, with null targets.
    _presses.push_back(press);
    Send<PointerDownHandler>(NearestHandlerObject<PointerDownHandler>(hit.object.Get()),
                             [&](PointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::HandleRelease(const QueuedEvent& event) {
    auto it = std::find_if(_presses.begin(), _presses.end(), [&](const Press& p) { return p.pointerId == event.pointerId; });
    if (it == _presses.end()) return;
    const Press press = *it;
    _presses.erase(it);

    // The hit and the click are settled before the up handlers run, so a handler that moves or
    // hides the element does not change which object was hit.
    const Hit hit = Raycast(event.point);
    const PointerEventData data = EventData(event, press.position, hit);
    // This raw pointer serves only the comparison below. The click fetches its target from the Ref
    // again, because an up handler may have destroyed it.
    GameObject* clickTarget = press.clickTarget.Get();
    // Objects are compared, not graphics: a press on a button's label and a release on its
    // background both climb to the button and click, while a release over another button does not.
    const bool clicks = clickTarget && hit && NearestHandlerObject<PointerClickHandler>(hit.object.Get()) == clickTarget;
    Send<PointerUpHandler>(press.upTarget.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    // Send checks again that the click handlers are still enabled after the up handlers ran.
    if (clicks) Send<PointerClickHandler>(press.clickTarget.Get(), [&](PointerClickHandler& h) { h.OnPointerClick(data); });
}

}  // namespace engine
