/*
 * Holds one context's canvases and its screen size; the list keeps no draw order, since
 * SortedCanvases drops null references and sorts a fresh copy on each call.
 */
#include "engine/ui/CanvasRegistry.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/ui/Canvas.h"

namespace engine {

CanvasRegistry& CanvasRegistry::Of(Context& context) {
    if (auto* registry = context.services().Find<CanvasRegistry>()) return *registry;
    return context.services().Emplace<CanvasRegistry>();
}

void CanvasRegistry::SetScreenSize(const glm::vec2& size) {
    // NaN fails both comparisons and becomes one pixel as well.
    const glm::vec2 next{size.x >= 1.f ? size.x : 1.f, size.y >= 1.f ? size.y : 1.f};
    // Compared after clamping, so going from 0 x 720 to 1 x 720 calls no listener.
    if (next == _screenSize) return;
    _screenSize = next;
    // Invoked after the store, so listeners that read ScreenSize get the new size.
    ScreenResized.Invoke();
}

std::vector<Canvas*> CanvasRegistry::SortedCanvases() const {
    std::vector<Canvas*> sorted;
    sorted.reserve(_canvases.size());
    for (const auto& c : _canvases)
        if (Canvas* canvas = c.Get()) sorted.push_back(canvas);
    std::sort(sorted.begin(), sorted.end(), [](const Canvas* a, const Canvas* b) {
        if (a->SortOrder() != b->SortOrder()) return a->SortOrder() < b->SortOrder();
        // std::sort is not stable, so equal sort orders need this tie-break to keep a fixed order.
        return a->gameObject().Id() < b->gameObject().Id();
    });
    return sorted;
}

void CanvasRegistry::Add(Canvas& canvas) {
    for (const auto& c : _canvases)
        if (c.Get() == &canvas) return;
    _canvases.emplace_back(&canvas);
}

void CanvasRegistry::Remove(Canvas& canvas) {
    // Also sweeps out references that have gone null.
    std::erase_if(_canvases, [&](const Ref<Canvas>& c) { return c.Get() == &canvas || !c; });
}

}  // namespace engine
