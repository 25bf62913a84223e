/*
 * Checks how nested canvas groups combine their alpha, interactable and raycast-blocking settings.
 * The table test builds an outer element, an inner element and a leaf image per row, then reads
 * the result twice: by asking for the effect at the leaf, and from the canvas's draw items, so
 * both routes have to agree. The remaining tests pin that a canvas shuts out the groups above it
 * and that alpha is clamped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

// The defaults are neutral: a group added with them multiplies alpha by 1 and leaves both flags
// true, so a table row names just the settings it varies.
struct GroupSettings {
    float alpha = 1.f;
    bool interactable = true;
    bool blocks = true;
    bool ignoreParents = false;
    bool enabled = true;
};

class CanvasGroupTest : public uitest::UiFixture {
protected:
    void AddGroup(engine::GameObject& o, const GroupSettings& s) {
        auto& g = o.AddComponent<engine::CanvasGroup>();
        g.SetAlpha(s.alpha);
        g.SetInteractable(s.interactable);
        g.SetBlocksRaycasts(s.blocks);
        g.SetIgnoreParentGroups(s.ignoreParents);
        g.SetEnabled(s.enabled);
    }
};

TEST_F(CanvasGroupTest, NestedGroupsMultiplyAlphaAndAndTheirFlags) {
    struct Case {
        const char* label;
        std::optional<GroupSettings> outer;
        std::optional<GroupSettings> inner;
        float alpha;
        bool interactable;
        bool blocks;
    };
    // With alphas .5 and .4 the leaf gets .5 * .4 = .2. When the inner group ignores its parents,
    // the outer 0 drops out of the product and .7 is left, with both flags back to true.
    const Case cases[] = {
        {"no group", std::nullopt, std::nullopt, 1.f, true, true},
        {"alphas multiply", GroupSettings{.alpha = .5f}, GroupSettings{.alpha = .4f}, .2f, true, true},
        {"outer not interactable", GroupSettings{.interactable = false}, GroupSettings{}, 1.f, false, true},
        {"inner not blocking", GroupSettings{}, GroupSettings{.blocks = false}, 1.f, true, false},
        {"inner cannot re-enable", GroupSettings{.interactable = false, .blocks = false}, GroupSettings{}, 1.f, false, false},
        {"inner ignores its parents",
         GroupSettings{.alpha = 0.f, .interactable = false, .blocks = false},
         GroupSettings{.alpha = .7f, .ignoreParents = true}, .7f, true, true},
        {"disabled outer has no effect", GroupSettings{.alpha = 0.f, .interactable = false, .blocks = false, .enabled = false},
         GroupSettings{.alpha = .5f}, .5f, true, true},
    };
    for (const Case& c : cases) {
        auto& outer = Element(std::string(c.label) + " outer", uitest::Box({0, 0}, {10, 10}));
        auto& inner = Element(c.label, uitest::Box({0, 0}, {10, 10}), &outer.transform());
        auto& leaf = ImageBox(std::string(c.label) + " leaf", uitest::Box({0, 0}, {10, 10}), &inner.transform());
        // An empty optional adds no component at all, which is a different case from a group with
        // default settings.
        if (c.outer) AddGroup(outer, *c.outer);
        if (c.inner) AddGroup(inner, *c.inner);

        const auto effect = engine::CanvasGroup::EffectAt(leaf.gameObject());
        EXPECT_NEAR(effect.alpha, c.alpha, 1e-6f) << c.label;
        EXPECT_EQ(effect.interactable, c.interactable) << c.label;
        EXPECT_EQ(effect.blocksRaycasts, c.blocks) << c.label;

        // The canvas walk reaches the same verdict top-down.
        int drawn = 0;
        for (const auto& item : canvas->DrawItems()) {
            if (item.graphic.Get() != &leaf) continue;
            ++drawn;
            EXPECT_NEAR(item.color.w, c.alpha, 1e-6f) << c.label;
            EXPECT_EQ(item.interactable, c.interactable) << c.label;
            EXPECT_EQ(item.catchesTaps, c.blocks) << c.label;
        }
        // Without this count a leaf missing from the draw list would skip the checks in the loop
        // and the row would pass unnoticed.
        EXPECT_EQ(drawn, 1) << c.label;
        context.Destroy(outer);
        context.Tick(0.f);
    }
}

TEST_F(CanvasGroupTest, GroupsAboveTheCanvasDoNotReachIntoIt) {
    auto& holder = context.CreateObject("Holder");
    AddGroup(holder, {.alpha = 0.f, .interactable = false, .blocks = false});
    auto& inner = context.CreateObject("InnerCanvas", &holder.transform());
    // The .5 group shares its object with this canvas and still counts, while the holder's group
    // one level up does not. If it did, alpha would be 0 * .5 = 0.
    inner.AddComponent<engine::Canvas>();
    AddGroup(inner, {.alpha = .5f});
    auto& leaf = context.CreateObject("Leaf", &inner.transform());
    const auto effect = engine::CanvasGroup::EffectAt(leaf);
    EXPECT_EQ(effect.alpha, .5f);
    EXPECT_TRUE(effect.interactable);
    EXPECT_TRUE(effect.blocksRaycasts);
}

TEST_F(CanvasGroupTest, AlphaIsKeptWithinZeroAndOne) {
    auto& g = context.CreateObject("G").AddComponent<engine::CanvasGroup>();
    // NaN fails every ordered comparison, so a plain min/max clamp could let it through; it has to
    // end up as 0.
    const std::pair<float, float> cases[] = {{-0.5f, 0.f}, {0.25f, 0.25f}, {1.5f, 1.f}, {std::nanf(""), 0.f}};
    for (const auto& [in, out] : cases) {
        g.SetAlpha(in);
        EXPECT_EQ(g.Alpha(), out) << in;
    }
}

}  // namespace
