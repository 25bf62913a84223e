#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

// Where an element sits in its parent; defaults are a 100 x 100 box at the
// parent's bottom-left corner.
struct Layout {
    glm::vec2 anchorMin{0.f};
    glm::vec2 anchorMax{0.f};
    glm::vec2 pivot{0.f};
    glm::vec2 position{0.f};
    glm::vec2 size{100.f};
    glm::vec2 scale{1.f};
};

// A box with its bottom-left corner at `min` in the parent.
inline Layout Box(glm::vec2 min, glm::vec2 size) { return {{0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, min, size, {1.f, 1.f}}; }

inline engine::RectTransform& Place(engine::GameObject& o, const Layout& l) {
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.SetAnchors(l.anchorMin, l.anchorMax);
    rt.SetPivot(l.pivot);
    rt.SetAnchoredPosition(l.position);
    rt.SetSizeDelta(l.size);
    o.transform().SetLocalScale({l.scale.x, l.scale.y, 1.f});
    return rt;
}

// A context with one canvas on a 1080 x 1920 screen (one canvas pixel per
// screen pixel) and its event system. The log comes before the context, whose
// destructor runs the disable steps of the components writing into it.
class UiFixture : public ::testing::Test {
protected:
    std::vector<std::string> log;
    engine::Context context;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;

    UiFixture() {
        engine::CanvasRegistry::Of(context).SetScreenSize({1080.f, 1920.f});
        canvas = &context.CreateObject("Canvas").AddComponent<engine::Canvas>();
        events = &engine::EventSystem::Of(context);
    }

    engine::Transform& Root() { return canvas->transform(); }

    engine::GameObject& Element(const std::string& name, const Layout& layout, engine::Transform* parent = nullptr) {
        auto& o = context.CreateObject(name, parent ? parent : &Root());
        Place(o, layout);
        return o;
    }

    engine::Image& ImageBox(const std::string& name, const Layout& layout, engine::Transform* parent = nullptr) {
        return Element(name, layout, parent).AddComponent<engine::Image>();
    }

    std::string HitName(glm::vec2 screenPoint) const {
        const auto hit = events->Raycast(screenPoint);
        return hit ? hit.object->Name() : std::string("<none>");
    }

    void Tap(glm::vec2 point) {
        events->QueueTap(point);
        context.Tick(1.f / 60.f);
    }
};

}  // namespace uitest
