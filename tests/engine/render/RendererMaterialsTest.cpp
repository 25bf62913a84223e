/*
 * Checks the split between shared material assets and the copies a renderer edits. SharedMaterials
 * hands back the assigned assets, while GetMaterial gives this renderer's own copy, so a change
 * there reaches neither the asset nor another renderer. Each material also carries a life token
 * that turns dead when the material goes, and the tests hold that token to see when a copy is
 * released.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/render/MeshRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using engine::Material;
using engine::MeshRenderer;

std::shared_ptr<Material> Asset(const glm::vec4& color, engine::RenderMode mode = engine::RenderMode::Opaque) {
    auto m = std::make_shared<Material>();
    m->SetColor(color);
    m->SetRenderMode(mode);
    return m;
}

class RendererMaterialsTest : public rendertest::RenderFixture {
protected:
    MeshRenderer& Enemy(const std::string& name) {
        auto& r = Object(name).AddComponent<MeshRenderer>();
        // Every enemy of a test gets the same two asset objects, so an edit that leaked into an
        // asset would show on the others.
        r.SetSharedMaterials({skin, armour});
        return r;
    }

    std::shared_ptr<Material> skin = Asset({1.f, .5f, .25f, 1.f});
    std::shared_ptr<Material> armour = Asset({.2f, .2f, .2f, 1.f});
};

TEST_F(RendererMaterialsTest, FadingOneRendererLeavesOthersAndTheAssetAlone) {
    auto& first = Enemy("first");
    auto& second = Enemy("second");

    first.GetMaterial(0).SetAlpha(.25f);

    // Asking again must return the same copy; a new one made from the asset would have alpha 1.
    EXPECT_FLOAT_EQ(first.GetMaterial(0).Alpha(), .25f);
    EXPECT_FLOAT_EQ(second.GetMaterial(0).Alpha(), 1.f);
    EXPECT_FLOAT_EQ(skin->Alpha(), 1.f);
    EXPECT_NE(&first.GetMaterial(0), &second.GetMaterial(0));
    EXPECT_EQ(first.GetMaterial(1).Color(), armour->Color());
}

TEST_F(RendererMaterialsTest, SwappingInATransparentVariantCopiesItForThisRendererOnly) {
    auto& first = Enemy("first");
    auto& second = Enemy("second");
    const auto hidden = Asset({1.f, .5f, .25f, 1.f}, engine::RenderMode::Transparent);

    // Read the list, replace the first entry, assign it back.
    auto list = first.SharedMaterials();
    list[0] = hidden;
    first.SetSharedMaterials(list);
    first.GetMaterial(0).SetAlpha(0.f);

    EXPECT_TRUE(first.GetMaterial(0).Transparent());
    EXPECT_FLOAT_EQ(first.GetMaterial(0).Alpha(), 0.f);
    EXPECT_FLOAT_EQ(hidden->Alpha(), 1.f);
    EXPECT_FALSE(second.GetMaterial(0).Transparent());
    // The shared list still names the asset itself, even after the copy made from it has been
    // edited.
    EXPECT_EQ(first.SharedMaterials()[0], hidden);
}

TEST_F(RendererMaterialsTest, ReplacedCopiesAreReleasedSoTheirTweensEnd) {
    auto& r = Enemy("enemy");
    // The token is held by shared pointer, so it can still be read after its material is gone.
    // Keeping a reference to the material instead would leave it dangling.
    const auto oldCopyLife = r.GetMaterial(0).LifeTokenPtr();
    const auto untouchedLife = r.GetMaterial(1).LifeTokenPtr();

    r.SetSharedMaterial(0, Asset({0.f, 1.f, 0.f, 1.f}));

    EXPECT_FALSE(oldCopyLife->alive);
    // Replacing one entry must leave the copies of the others alone, or whatever is tied to them
    // would end too.
    EXPECT_TRUE(untouchedLife->alive);
    EXPECT_TRUE(r.GetMaterial(0).LifeTokenPtr()->alive);
    EXPECT_EQ(r.GetMaterial(0).Color(), glm::vec4(0.f, 1.f, 0.f, 1.f));
}

TEST_F(RendererMaterialsTest, CopiesDieWithTheirObject) {
    auto& r = Enemy("enemy");
    const auto life = r.GetMaterial(0).LifeTokenPtr();
    context.Destroy(r.gameObject());
    context.Tick(.02f);
    EXPECT_FALSE(life->alive);
}

TEST_F(RendererMaterialsTest, ACopiedMaterialHasItsOwnLifeButAnAssignedOneKeepsIts) {
    Material a;
    a.SetColor({.1f, .2f, .3f, .4f});
    Material b(a);
    EXPECT_EQ(b.Color(), a.Color());
    EXPECT_NE(b.LifeTokenPtr(), a.LifeTokenPtr());

    const auto bLife = b.LifeTokenPtr();
    // Assignment takes over the values, here the default white, but not the identity. Otherwise b
    // would take the token of a temporary that dies at the end of this line.
    b = Material();
    EXPECT_EQ(b.LifeTokenPtr(), bLife);
    EXPECT_EQ(b.Color(), glm::vec4(1.f));
}

TEST_F(RendererMaterialsTest, EmptyEntriesAndMissingIndicesAreHandled) {
    auto& r = Object("plain").AddComponent<MeshRenderer>();
    // No materials: drawn with a default white one, but there is no copy to edit.
    EXPECT_EQ(r.DrawMaterial(0).Color(), glm::vec4(1.f));
    EXPECT_THROW(r.GetMaterial(0), std::out_of_range);
    EXPECT_THROW(r.SetSharedMaterial(0, skin), std::out_of_range);

    r.SetSharedMaterials({nullptr, armour});
    // An empty entry still counts as a slot, so it gets an editable white copy and does not throw.
    EXPECT_EQ(r.GetMaterial(0).Color(), glm::vec4(1.f));
    // A part's index past the end draws with the last material.
    EXPECT_EQ(r.DrawMaterial(5).Color(), armour->Color());
    EXPECT_EQ(r.DrawMaterial(-1).Color(), glm::vec4(1.f));
}

// Writes one field the way the level loader does: straight into the member
// that Describe names, past every setter.
struct FieldWriter {
    engine::MeshRenderer* target;
    std::vector<std::shared_ptr<Material>> materials;
    // B is deduced separately so that members declared in a base class of the renderer are
    // accepted as well.
    template <class T, class B>
    void Field(const std::string& name, T B::*member) {
        // Describe passes in fields of various types. The assignment compiles only for a list of
        // materials, so it has to be discarded at compile time for the rest.
        if constexpr (std::is_same_v<T, std::vector<std::shared_ptr<Material>>>)
            if (name == "materials") target->*member = materials;
    }
};

TEST_F(RendererMaterialsTest, CopiesFollowAListWrittenByTheLoader) {
    // The component does not wake up while its object is dormant, so the list can be written
    // first. No setter runs, and the copies have to come from whatever the list holds afterwards.
    auto& dormant = context.CreateDormantObject("dormant");
    auto& r = dormant.AddComponent<MeshRenderer>();
    FieldWriter writer{&r, {skin, armour}};
    MeshRenderer::Describe(writer);
    context.Awaken(dormant);

    // GetMaterial throws on a missing index, so a wrong count ends the test here with a clear
    // message.
    ASSERT_EQ(r.MaterialCount(), 2u);
    r.GetMaterial(0).SetAlpha(.5f);
    EXPECT_FLOAT_EQ(r.GetMaterial(0).Alpha(), .5f);
    EXPECT_FLOAT_EQ(skin->Alpha(), 1.f);
    EXPECT_EQ(r.GetMaterial(1).Color(), armour->Color());
}

}  // namespace
