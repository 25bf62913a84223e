/*
 * Pins down a table of 32 layers: names and indices 0 to 31 map both ways, and names combine into
 * bit masks. Looking up an unknown name or index gives -1 or an empty string, while SetName and
 * MaskOf throw on bad input.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/physics/PhysicsLayers.h"

namespace {

using engine::PhysicsLayers;

TEST(PhysicsLayersTest, NamesMapToIndicesAndBack) {
    PhysicsLayers layers;
    EXPECT_EQ(layers.IndexOf("Default"), 0);
    layers.SetName(8, "Enemy");
    layers.SetName(31, "Wall");
    EXPECT_EQ(layers.IndexOf("Enemy"), 8);
    EXPECT_EQ(layers.NameOf(31), "Wall");
    EXPECT_EQ(layers.NameOf(5), "");
    EXPECT_EQ(layers.IndexOf("Ghost"), -1);
    EXPECT_EQ(layers.IndexOf(""), -1);
    // An empty name frees the layer, so its old name is no longer found.
    layers.SetName(8, "");
    EXPECT_EQ(layers.IndexOf("Enemy"), -1);
}

TEST(PhysicsLayersTest, BadIndicesAndDuplicateNamesAreRefused) {
    PhysicsLayers layers;
    EXPECT_THROW(layers.SetName(-1, "A"), std::out_of_range);
    EXPECT_THROW(layers.SetName(32, "A"), std::out_of_range);
    layers.SetName(3, "A");
    EXPECT_THROW(layers.SetName(4, "A"), std::invalid_argument);
    EXPECT_NO_THROW(layers.SetName(3, "A"));  // renaming a layer to its own name
    // The refused call left layer 4 unnamed.
    EXPECT_EQ(layers.NameOf(4), "");
    EXPECT_EQ(layers.NameOf(99), "");
}

TEST(PhysicsLayersTest, MasksHaveOneBitPerNamedLayer) {
    PhysicsLayers layers;
    layers.SetName(8, "Enemy");
    layers.SetName(31, "Wall");
    EXPECT_EQ(layers.MaskOf({"Enemy"}), 1u << 8);
    EXPECT_EQ(layers.MaskOf({"Enemy", "Wall", "Default"}), (1u << 8) | (1u << 31) | 1u);
    EXPECT_EQ(layers.MaskOf({}), engine::NoLayers);
    // One unknown name refuses the whole mask, although Enemy alone is known.
    EXPECT_THROW(layers.MaskOf({"Enemy", "Enemies"}), std::invalid_argument);
    EXPECT_EQ(PhysicsLayers::Bit(31), 1u << 31);
    // Outside 0 to 31 there is no bit to set, and the result is the empty mask.
    EXPECT_EQ(PhysicsLayers::Bit(32), engine::NoLayers);
    EXPECT_EQ(PhysicsLayers::Bit(-1), engine::NoLayers);
}

}  // namespace
