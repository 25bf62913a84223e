#pragma once
#include <array>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/DrawItem.h"

namespace engine {

// How a canvas's reference resolution is fitted to the real screen.
enum class CanvasScaleMode {
    // The whole reference rectangle is visible: scale = min(screen / reference)
    // over both axes, and the canvas grows beyond the reference on the other axis.
    Fit,
    // scale = screen width / reference width; the canvas height follows the screen.
    MatchWidth,
    // scale = screen height / reference height.
    MatchHeight,
};

constexpr std::array<std::pair<CanvasScaleMode, const char*>, 3> EnumEntries(CanvasScaleMode) {
    return {{{CanvasScaleMode::Fit, "Fit"},
             {CanvasScaleMode::MatchWidth, "MatchWidth"},
             {CanvasScaleMode::MatchHeight, "MatchHeight"}}};
}

// A screen-space canvas: the root of a tree of UI elements, laid out in canvas
// pixels. Canvas pixels have their origin at the bottom-left of the screen, y
// up, and are reference pixels: one canvas pixel is ScaleFactor() screen
// pixels. The canvas covers the whole screen, Size() canvas pixels.
//
// Draw order: the canvas's own object, then its children depth first in
// sibling order, so later siblings and children are drawn over earlier ones
// and over their parents. A canvas below it is a canvas of its own (drawn by
// its sort order, laid out on the whole screen, under no group of this one);
// its subtree is not part of this one, and a disabled canvas draws nothing.
class Canvas : public Component {
public:
    // Designer-set.
    const glm::vec2& ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(const glm::vec2& resolution) { _referenceResolution = resolution; }
    CanvasScaleMode ScaleMode() const { return _scaleMode; }
    void SetScaleMode(CanvasScaleMode mode) { _scaleMode = mode; }
    // Canvases with a higher sort order are drawn over (and hit before) lower ones.
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }

    // Screen pixels per canvas pixel for the current screen size.
    float ScaleFactor() const;
    glm::vec2 Size() const;
    glm::vec2 ScreenToCanvas(const glm::vec2& screenPoint) const { return screenPoint / ScaleFactor(); }
    glm::vec2 CanvasToScreen(const glm::vec2& canvasPoint) const { return canvasPoint * ScaleFactor(); }

    // The graphics to draw, in draw order (the last on top), with their
    // rectangles and effective colours. Inactive objects and disabled
    // graphics are left out.
    void CollectDrawItems(std::vector<DrawItem>& out) const;
    std::vector<DrawItem> DrawItems() const;

    template <class B>
    static void Describe(B& b) {
        b.Field("referenceResolution", &Canvas::_referenceResolution);
        b.Field("scaleMode", &Canvas::_scaleMode);
        b.Field("sortOrder", &Canvas::_sortOrder);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Designer-set.
    glm::vec2 _referenceResolution{1080.f, 1920.f};
    CanvasScaleMode _scaleMode = CanvasScaleMode::Fit;
    int _sortOrder = 0;
};

}  // namespace engine
