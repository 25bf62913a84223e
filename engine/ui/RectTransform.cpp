/*
 * Turns anchors, pivots and scales into canvas pixels by walking the object hierarchy. ParentFrame
 * climbs to a canvas or the root, then ChildFrame applies one level at a time on the way back
 * down. Frames are worked out afresh on each call and never stored, so setters have nothing to
 * invalidate, but each query costs a walk through the parents. SetCanvasPosition runs the same
 * mapping backwards.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// These defaults stretch over the parent, unlike RectTransform's own, which are centred point
// anchors with a size of 100.
struct Layout {
    glm::vec2 anchorMin{0.f};
    glm::vec2 anchorMax{1.f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.f};
    glm::vec2 sizeDelta{0.f};
};

}  // namespace

Rect RectTransform::Frame::CanvasRect() const {
    const Rect local = LocalRect();
    const glm::vec2 a = origin + scale * local.min;
    const glm::vec2 b = origin + scale * local.max;
    return {glm::min(a, b), glm::max(a, b)};
}

RectTransform::Frame RectTransform::ChildFrame(const Frame& parent, const GameObject& child) {
    Layout layout;  // an object without a rectangle fills its parent
    if (const auto* rt = child.GetComponent<RectTransform>())
        layout = {rt->_anchorMin, rt->_anchorMax, rt->_pivot, rt->_anchoredPosition, rt->_sizeDelta};
    // Local coordinates start at the pivot, so the parent's lower-left corner is at minus size
    // times pivot: a width of 200 with pivot 0.5 gives -100.
    const glm::vec2 parentMin = -parent.size * parent.pivot;
    const glm::vec2 anchorMin = parentMin + layout.anchorMin * parent.size;
    const glm::vec2 anchorSpan = (layout.anchorMax - layout.anchorMin) * parent.size;
    const glm::vec2 pivotInParent = anchorMin + anchorSpan * layout.pivot + layout.anchoredPosition;
    const glm::vec3& localScale = child.transform().LocalScale();

    Frame frame;
    frame.origin = parent.origin + parent.scale * pivotInParent;
    frame.scale = parent.scale * glm::vec2(localScale.x, localScale.y);
    // Anchors 0 and 1 in a parent 200 wide with a sizeDelta of -20 give a width of 180.
    frame.size = anchorSpan + layout.sizeDelta;
    frame.pivot = layout.pivot;
    return frame;
}

RectTransform::Frame RectTransform::CanvasFrame(const Canvas& canvas) {
    Frame frame;
    frame.size = canvas.Size();
    return frame;
}

RectTransform::Frame RectTransform::ParentFrame(const GameObject& object) {
    const GameObject* parent = object.Parent();
    if (!parent) return Frame{};
    // The climb stops here, so a canvas's own RectTransform and scale play no part in its
    // children's layout.
    if (const auto* canvas = parent->GetComponent<Canvas>()) return CanvasFrame(*canvas);
    return ChildFrame(ParentFrame(*parent), *parent);
}

RectTransform::Frame RectTransform::ComputeFrame() const {
    if (const auto* canvas = gameObject().GetComponent<Canvas>()) return CanvasFrame(*canvas);
    return ChildFrame(ParentFrame(gameObject()), gameObject());
}

void RectTransform::SetCanvasPosition(const glm::vec2& point) {
    const GameObject* parent = gameObject().Parent();
    if (!parent || gameObject().GetComponent<Canvas>()) return;
    const Frame parentFrame = ParentFrame(gameObject());
    const glm::vec2 current = ChildFrame(parentFrame, gameObject()).origin;
    for (int axis = 0; axis < 2; ++axis) {
        if (parentFrame.scale[axis] == 0.f) continue;
        // The anchored position is in the parent's units, so pixels are divided by its scale: 30
        // pixels at scale 2 add 15.
        _anchoredPosition[axis] += (point[axis] - current[axis]) / parentFrame.scale[axis];
    }
}

Canvas* RectTransform::FindCanvas() const { return gameObject().GetComponentInParent<Canvas>(); }

}  // namespace engine
