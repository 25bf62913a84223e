/*
 * Checks which element the event system reports under a screen point. The table test builds the
 * same small scene for every row, changes one aspect of it, such as a flag, a scale or a canvas
 * group, and compares the name of the element hit. Two further tests cover the order between
 * canvases and the conversion from screen points to canvas pixels.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

// A full-screen Back image, a Front panel over its lower-left quarter, a Badge
// inside Front and a plain caption text over all of Front.
struct Scene {
    engine::Image* back;
    engine::Image* front;
    engine::Image* badge;
    engine::Text* caption;
};

class UiRaycastTest : public uitest::UiFixture {
protected:
    // Creation order decides what lies on top: Front is made after Back and covers it. Caption is
    // made after Badge and covers it too, yet a point on Badge reports Badge, because a text is
    // not a raycast target until it is made one. With a null root the elements go straight under
    // the canvas.
    Scene Build(engine::Transform* root = nullptr) {
        Scene s{};
        s.back = &ImageBox("Back", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {1, 1}}, root);
        s.front = &ImageBox("Front", uitest::Box({0, 0}, {540, 960}), root);
        // Anchored and pivoted at the centre of Front, which is (270, 480), so it spans 220..320
        // by 430..530.
        s.badge = &ImageBox("Badge", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {1, 1}}, &s.front->transform());
        auto& caption = Element("Caption", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {1, 1}}, &s.front->transform());
        s.caption = &caption.AddComponent<engine::Text>();
        return s;
    }
};

TEST_F(UiRaycastTest, TopMostCatchingGraphicUnderThePointWins) {
    struct Case {
        const char* label;
        std::function<void(Scene&, engine::Context&)> change;
        glm::vec2 point;
        const char* expected;
    };
    // Front spans 0..540 on x with the upper edge excluded, so x = 540 already belongs to Back.
    // The flattened rows aim at the line the element collapses onto: Front shrinks towards its
    // corner at 0, while Badge shrinks towards its centre at y = 480. A point exactly on that line
    // must still miss the flattened element.
    const Case cases[] = {
        {"front over back", nullptr, {100, 100}, "Front"},
        {"outside front", nullptr, {800, 1500}, "Back"},
        {"child over its parent", nullptr, {270, 480}, "Badge"},
        {"max edge is outside", nullptr, {540, 100}, "Back"},
        {"front not a raycast target", [](Scene& s, engine::Context&) { s.front->SetRaycastTarget(false); }, {100, 100}, "Back"},
        {"text set as raycast target", [](Scene& s, engine::Context&) { s.caption->SetRaycastTarget(true); }, {100, 100}, "Caption"},
        {"front inactive, with its children",
         [](Scene& s, engine::Context&) { s.front->gameObject().SetActive(false); }, {270, 480}, "Back"},
        {"front image disabled", [](Scene& s, engine::Context&) { s.front->SetEnabled(false); }, {100, 100}, "Back"},
        {"front flattened on x", [](Scene& s, engine::Context&) { s.front->transform().SetLocalScale({0, 1, 1}); }, {0, 100}, "Back"},
        {"badge flattened through its parent",
         [](Scene& s, engine::Context&) { s.front->transform().SetLocalScale({1, 0, 1}); }, {270, 0}, "Back"},
        {"badge scaled 0 on y only", [](Scene& s, engine::Context&) { s.badge->transform().SetLocalScale({1, 0, 1}); }, {270, 480}, "Front"},
        {"front group not blocking",
         [](Scene& s, engine::Context&) { s.front->gameObject().AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false); },
         {270, 480}, "Back"},
        {"front group not interactable still blocks",
         [](Scene& s, engine::Context&) { s.front->gameObject().AddComponent<engine::CanvasGroup>().SetInteractable(false); },
         {270, 480}, "Badge"},
        {"disabled non-blocking group blocks again",
         [](Scene& s, engine::Context&) {
             // The group is told not to block and is then disabled; a disabled group has no say,
             // so Front catches the point again.
             auto& g = s.front->gameObject().AddComponent<engine::CanvasGroup>();
             g.SetBlocksRaycasts(false);
             g.SetEnabled(false);
         },
         {100, 100}, "Front"},
        {"front asked to be destroyed", [](Scene& s, engine::Context& c) { c.Destroy(s.front->gameObject()); }, {270, 480}, "Back"},
        {"nothing catches",
         [](Scene& s, engine::Context&) {
             s.back->SetRaycastTarget(false);
             s.front->gameObject().SetActive(false);
         },
         {800, 1500}, "<none>"},
        {"anchored and pivoted element",
         [](Scene& s, engine::Context&) {
             // The corner of Badge is pinned 10 pixels inside Front's upper right corner, at (530,
             // 950). Badge then spans 430..530 by 850..950, which contains (525, 945).
             auto& rt = *s.badge->gameObject().GetComponent<engine::RectTransform>();
             rt.SetAnchors({1, 1}, {1, 1});
             rt.SetPivot({1, 1});
             rt.SetAnchoredPosition({-10, -10});
         },
         {525, 945}, "Badge"},
    };
    for (const Case& c : cases) {
        // Each case builds its scene under a fresh full-screen root.
        auto& root = Element("Case", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {1, 1}});
        Scene s = Build(&root.transform());
        if (c.change) c.change(s, context);
        // The hit is taken before any tick. The row that calls Destroy therefore shows that an
        // object stops catching points as soon as its destruction is asked for, not at the end of
        // the frame.
        EXPECT_EQ(HitName(c.point), c.expected) << c.label;
        // The tick lets the destruction finish before the next row. A Back image left over from an
        // earlier row would otherwise be hit in the row where nothing should catch.
        context.Destroy(root);
        context.Tick(0.f);
    }
}

TEST_F(UiRaycastTest, HigherSortOrderCanvasIsHitFirst) {
    Build();
    auto& overlay = context.CreateObject("Overlay").AddComponent<engine::Canvas>();
    auto& popup = context.CreateObject("Popup", &overlay.transform());
    uitest::Place(popup, uitest::Box({0, 0}, {200, 200})).gameObject().AddComponent<engine::Image>();
    // No sort order has been set on either canvas yet, and the canvas made later is hit first.
    EXPECT_EQ(HitName({100, 100}), "Popup");
    overlay.SetSortOrder(-1);
    EXPECT_EQ(HitName({100, 100}), "Front");
}

TEST_F(UiRaycastTest, ScreenPointsAreConvertedToCanvasPixels) {
    Build();
    // The canvas keeps its 1080 x 1920 pixels on a screen half that size, so a screen point is
    // divided by 0.5: 135 becomes 270 and 240 becomes 480.
    engine::CanvasRegistry::Of(context).SetScreenSize({540.f, 960.f});
    // Screen (135, 240) is canvas (270, 480), the badge at the centre of Front.
    const auto hit = events->Raycast({135.f, 240.f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.object->Name(), "Badge");
    EXPECT_EQ(hit.canvasPoint, glm::vec2(270.f, 480.f));
    EXPECT_EQ(hit.canvas.Get(), canvas);
}

}  // namespace
