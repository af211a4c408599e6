/*
 * Checks that renderers can share one material until one of them is tinted, and how hex codes
 * become colours. The first tint gives that renderer its own copy, which later edits of the shared
 * material no longer reach.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"

TEST(MaterialInstances, OneRenderersTintLeavesTheOthersAlone) {
    Scene scene;
    const MaterialPtr team = Material::Make(Colors::Hex("#3D7BFF"));
    auto* first = scene.CreateGameObject("A")->AddComponent<MeshRenderer>(team);
    auto* second = scene.CreateGameObject("B")->AddComponent<MeshRenderer>(team);

    // GetMaterial() hands out the renderer's own copy for editing; CurrentMaterial() only reads
    // what is in use.
    first->GetMaterial().color = Colors::RED;   // the hit flash
    EXPECT_EQ(first->CurrentMaterial().color, Colors::RED);
    EXPECT_EQ(second->CurrentMaterial().color, Colors::Hex("#3D7BFF"));
    EXPECT_EQ(team->color, Colors::Hex("#3D7BFF"));

    first->SetAnimatedColor(Colors::WHITE);      // later tints reuse the same copy
    EXPECT_EQ(first->CurrentMaterial().color, Colors::WHITE);
    EXPECT_NE(first->SharedMaterial(), team);

    team->color = Colors::BLACK;                 // editing the shared one reaches its sharers only
    EXPECT_EQ(second->CurrentMaterial().color, Colors::BLACK);
    EXPECT_EQ(first->CurrentMaterial().color, Colors::WHITE);
}

TEST(MaterialInstances, HexColoursReadAsTheArtDirectionWritesThem) {
    EXPECT_EQ(Colors::Hex("#FF0000"), Color(1, 0, 0, 1));
    // The last two digits are alpha: hex 80 is 128 of 255.
    EXPECT_EQ(Colors::Hex("#00000080").a, 128.0f / 255.0f);
    EXPECT_EQ(Colors::Hex("7EC8F2"), Color(1, 0, 1, 1)) << "a malformed code shows as magenta";
}
