#pragma once
#include <array>
#include <glm/glm.hpp>
#include <utility>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

// The place and size of a UI element inside its parent's rectangle. The
// object's Transform contributes only its local scale (x and y), applied about
// the pivot; its local position and rotation are not used by the UI.
//
// Layout, in the parent's rectangle: the anchors are fractions of the parent's
// width and height; the element's size is the distance between its anchors
// plus `sizeDelta`; its pivot sits at the anchors' point interpolated by the
// pivot, moved by `anchoredPosition`. Point anchors (min == max) give a fixed
// size; stretched anchors follow the parent's size.
//
// An object without a RectTransform under a canvas lays out as a stretched
// rectangle filling its parent, pivot at the centre.
class RectTransform : public Component {
public:
    // An element's local space mapped into canvas pixels: the local origin is
    // the pivot, local units are scaled by the scales of the element and its
    // parents. Its own rectangle is [-size * pivot, size * (1 - pivot)].
    struct Frame {
        glm::vec2 origin{0.f};
        glm::vec2 scale{1.f};
        glm::vec2 size{0.f};
        glm::vec2 pivot{0.f};

        Rect LocalRect() const { return {-size * pivot, size * (glm::vec2(1.f) - pivot)}; }
        // The rectangle in canvas pixels (min and max sorted, whatever the sign of the scale).
        Rect CanvasRect() const;
        // True when a scale of 0 on either axis (of this element or a parent) flattens it.
        bool Flattened() const { return scale.x == 0.f || scale.y == 0.f; }
    };

    // The frame of an object laid out in `parent`'s frame: through its
    // RectTransform if it has one, else as a stretched rectangle.
    static Frame ChildFrame(const Frame& parent, const GameObject& child);
    // The frame of a canvas's own object: the whole canvas.
    static Frame CanvasFrame(const Canvas& canvas);

    // Designer-set.
    const glm::vec2& AnchorMin() const { return _anchorMin; }
    const glm::vec2& AnchorMax() const { return _anchorMax; }
    const glm::vec2& Pivot() const { return _pivot; }
    const glm::vec2& AnchoredPosition() const { return _anchoredPosition; }
    const glm::vec2& SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(const glm::vec2& a) { _anchorMin = a; }
    void SetAnchorMax(const glm::vec2& a) { _anchorMax = a; }
    void SetAnchors(const glm::vec2& min, const glm::vec2& max) { _anchorMin = min; _anchorMax = max; }
    void SetPivot(const glm::vec2& p) { _pivot = p; }
    void SetAnchoredPosition(const glm::vec2& p) { _anchoredPosition = p; }
    void SetSizeDelta(const glm::vec2& s) { _sizeDelta = s; }

    // The frame through the parents up to the nearest canvas. Outside any
    // canvas the root is a rectangle of size 0 at the origin.
    Frame ComputeFrame() const;
    // The element's rectangle in canvas pixels.
    Rect CanvasRect() const { return ComputeFrame().CanvasRect(); }
    // Width and height in the parent's units (before any scale): what a
    // layout means by the element's width.
    glm::vec2 Size() const { return ComputeFrame().size; }
    // The pivot's point in canvas pixels.
    glm::vec2 CanvasPosition() const { return ComputeFrame().origin; }
    // Moves the element (through its anchored position) so that its pivot
    // lands on `point` in canvas pixels. An axis on which a parent is scaled
    // to 0 is left as it is.
    void SetCanvasPosition(const glm::vec2& point);
    // The canvas this element belongs to: the nearest one up the hierarchy.
    Canvas* FindCanvas() const;

    template <class B>
    static void Describe(B& b) {
        b.Field("anchorMin", &RectTransform::_anchorMin);
        b.Field("anchorMax", &RectTransform::_anchorMax);
        b.Field("pivot", &RectTransform::_pivot);
        b.Field("anchoredPosition", &RectTransform::_anchoredPosition);
        b.Field("sizeDelta", &RectTransform::_sizeDelta);
    }

private:
    // The frame of the object's parent, or of the canvas root.
    static Frame ParentFrame(const GameObject& object);

    // Designer-set.
    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _anchoredPosition{0.f};
    glm::vec2 _sizeDelta{100.f};
};

}  // namespace engine
