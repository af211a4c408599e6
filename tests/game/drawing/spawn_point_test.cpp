// Random spawn points and the width-relative pointer: where the points may fall, that they come
// from the shared seeded generator, and the pointer's aspect-preserving scale.
#include <gtest/gtest.h>

#include "engine/base/display.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "game/drawing/collider_extension.h"
#include "game/drawing/input_extension.h"

namespace {

TEST(ColliderExtension, SpherePointsStayAroundTheObjectScaledByLocalX) {
    Scene scene;
    GameObject* zone = scene.CreateGameObject("Zone");
    zone->GetTransform().SetPosition(Vec3(5, 1, -2));
    zone->GetTransform().SetLocalScale(Vec3(3.0f, 1.0f, 1.0f));
    const SphereCollider* sphere = zone->AddComponent<SphereCollider>(0.5f, Vec3(100, 0, 0));
    Random::InitState(7);
    float farthest = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        const float reach = glm::length(ColliderExtension::RandomPointInSphere(*sphere) - Vec3(5, 1, -2));
        ASSERT_LE(reach, 1.5f + 1e-4f);   // radius 0.5 times x scale 3, centre offset ignored
        farthest = std::max(farthest, reach);
    }
    EXPECT_GT(farthest, 1.2f);   // the whole scaled sphere is used, not just the unscaled one
}

TEST(ColliderExtension, BoundsPointsFallInsideAndReplayFromTheSeed) {
    const Bounds box{Vec3(1, 2, 3), Vec3(0.5f, 2.0f, 0.0f)};
    Random::InitState(11);
    const Vec3 first = ColliderExtension::RandomPointInBounds(box);
    for (int i = 0; i < 500; ++i) {
        const Vec3 p = ColliderExtension::RandomPointInBounds(box);
        ASSERT_GE(p.x, 0.5f); ASSERT_LE(p.x, 1.5f);
        ASSERT_GE(p.y, 0.0f); ASSERT_LE(p.y, 4.0f);
        ASSERT_EQ(p.z, 3.0f);   // a flat box keeps its one depth
    }
    Random::InitState(11);
    const float x = Random::Range(0.5f, 1.5f);
    const float y = Random::Range(0.0f, 4.0f);
    EXPECT_EQ(first, Vec3(x, y, 3.0f));   // drawn x, then y, then z from the shared generator
}

TEST(InputExtension, PointerIsMeasuredInScreenWidths) {
    Display::SetSize(1080, 1920);
    Input::Instance().Reset();
    Input::Instance().Queue({PointerPhase::Down, Vec2(540, 1920)});
    Input::Instance().ApplyQueued();
    const Vec2 p = InputExtension::UnescaledMousePosition();
    Input::Instance().Reset();
    Display::SetSize(Display::DEFAULT_WIDTH, Display::DEFAULT_HEIGHT);
    EXPECT_FLOAT_EQ(p.x, 0.5f);
    EXPECT_FLOAT_EQ(p.y, 1920.0f / 1080.0f);
}

}  // namespace
