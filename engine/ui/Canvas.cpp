/*
 * Flattens the object tree under a canvas into draw items, parents before children, carrying the
 * layout frame, the group effect and pending destruction down the recursion. The scale factor
 * comes from the registry's screen size and fixes the canvas's size in its own pixels. A canvas
 * enters that registry when enabled and leaves it when disabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct Walk {
    std::vector<DrawItem>& out;
    std::vector<Component*> scratch;

    // The effect and doomed are passed by value, so what one child changes does not reach its
    // siblings. scratch is shared by the whole recursion and overwritten by each child's visit, so
    // it must not be read once the child loop has begun.
    void Visit(const GameObject& object, const RectTransform::Frame& frame, CanvasGroup::Effect effect, bool doomed) {
        doomed = doomed || object.DestroyRequested();
        scratch.clear();
        for (const auto& c : object.Components()) scratch.push_back(c.get());
        // Groups are applied before the first graphic is emitted, so a group also affects graphics
        // that come before it on the same object.
        for (Component* c : scratch)
            if (auto* group = dynamic_cast<CanvasGroup*>(c); group && group->IsActiveAndEnabled())
                effect = effect.Under(*group);
        for (Component* c : scratch) {
            auto* graphic = dynamic_cast<Graphic*>(c);
            if (!graphic || !graphic->IsActiveAndEnabled()) continue;
            DrawItem item;
            item.graphic.Reset(graphic);
            item.rect = frame.CanvasRect();
            item.scale = frame.scale;
            item.color = graphic->Color();
            item.color.w *= effect.alpha;
            item.interactable = effect.interactable;
            item.catchesTaps = graphic->RaycastTarget() && effect.blocksRaycasts && !frame.Flattened() && !doomed;
            out.push_back(std::move(item));
        }
        for (const Transform* child : object.transform().Children()) {
            const GameObject& o = child->gameObject();
            if (!o.ActiveSelf()) continue;
            if (o.GetComponent<Canvas>()) continue;  // a canvas of its own
            Visit(o, RectTransform::ChildFrame(frame, o), effect, doomed);
        }
    }
};

}  // namespace

float Canvas::ScaleFactor() const {
    const glm::vec2 screen = CanvasRegistry::Of(context()).ScreenSize();
    // Keeps the divisor at one or more, so a reference of 0 on an axis cannot divide by zero.
    const glm::vec2 reference = glm::max(_referenceResolution, glm::vec2(1.f));
    const glm::vec2 ratio = screen / reference;
    switch (_scaleMode) {
        case CanvasScaleMode::MatchWidth: return ratio.x;
        case CanvasScaleMode::MatchHeight: return ratio.y;
        case CanvasScaleMode::Fit: break;
    }
    // A 1080 x 1920 reference on a 1080 x 2400 screen gives ratios 1 and 1.25, so the scale is 1
    // and Size() is 1080 x 2400.
    return std::min(ratio.x, ratio.y);
}

glm::vec2 Canvas::Size() const { return CanvasRegistry::Of(context()).ScreenSize() / ScaleFactor(); }

void Canvas::CollectDrawItems(std::vector<DrawItem>& out) const {
    if (!IsActiveAndEnabled()) return;
    Walk walk{out, {}};
    walk.Visit(gameObject(), RectTransform::CanvasFrame(*this), CanvasGroup::Effect{}, false);
}

std::vector<DrawItem> Canvas::DrawItems() const {
    std::vector<DrawItem> items;
    CollectDrawItems(items);
    return items;
}

void Canvas::OnEnable() { CanvasRegistry::Of(context()).Add(*this); }

void Canvas::OnDisable() { CanvasRegistry::Of(context()).Remove(*this); }

}  // namespace engine
