// The particle pool and the view's tremble: off (as in a headless run) they take nothing in;
// on, bursts fly, fall and fade and the pool never grows past its slots; the frame builder hands
// the live specks over as one batch, and the tremble moves the drawn view, never the camera.
#include "engine/render/particles.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/camera_shake.h"
#include "engine/render/render_frame.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace {

// Both switches belong to process-wide singletons, so the fixture turns them on before a test and
// off after it. The undrawn-run test asserts that the pool is off, and it holds in any order
// because of this destructor. The exact counts below, such as 5 and 7, also need each test to
// begin with an empty pool.
struct PoolOn : ::testing::Test {
    PoolOn() {
        Particles::Instance().SetEnabled(true);
        CameraShake::Instance().SetEnabled(true);
    }
    ~PoolOn() override {
        Particles::Instance().SetEnabled(false);
        CameraShake::Instance().SetEnabled(false);
    }
};

// Equal minimum and maximum values with zero spread leave no chance in life, speed or heading: a
// speck starts at height 2, rises at speed 2 and lives 0.5 s, so the tests can compare against
// fixed numbers.
ParticleBurst Burst(int count) {
    ParticleBurst burst;
    burst.at = Vec3(1.0f, 2.0f, 3.0f);
    burst.count = count;
    burst.lifeMin = burst.lifeMax = 0.5f;
    burst.speedMin = burst.speedMax = 2.0f;
    burst.direction = Vec3(0.0f, 1.0f, 0.0f);
    burst.spread = 0.0f;
    burst.drag = 0.0f;
    return burst;
}

}  // namespace

TEST(Particles, AnUndrawnRunTakesNothingIn) {
    Particles& pool = Particles::Instance();
    ASSERT_FALSE(pool.Enabled());
    pool.Emit(Burst(10));
    EXPECT_EQ(pool.LiveCount(), 0);
    CameraShake& shake = CameraShake::Instance();
    shake.Kick(1.0f, 1.0f);
    shake.SetPushIn(0.5f);
    EXPECT_EQ(shake.Offset(), Vec3(0.0f));
}

TEST_F(PoolOn, ABurstFliesFallsAndGoes) {
    Particles& pool = Particles::Instance();
    pool.Emit(Burst(5));
    ASSERT_EQ(pool.LiveCount(), 5);
    pool.Advance(0.1f);
    for (const Particle& p : pool.Slots()) {
        if (!p.Alive()) continue;
        EXPECT_GT(p.position.y, 2.0f) << "thrown up along its direction";
        EXPECT_LT(p.velocity.y, 2.0f) << "and pulled down";
        EXPECT_LT(p.CurrentColor().a, 1.0f) << "fading";
    }
    // 0.1 + 0.5 = 0.6 s is past the 0.5 s life, so the specks free their slots.
    pool.Advance(0.5f);
    EXPECT_EQ(pool.LiveCount(), 0);
}

TEST_F(PoolOn, ABurstPastTheSlotsTakesOverTheOldest) {
    Particles& pool = Particles::Instance();
    pool.Emit(Burst(Particles::CAPACITY - 10));
    // Ageing the first burst is what marks it as older. Of the next 30 specks, 10 fill the free
    // slots and 20 must replace old ones.
    pool.Advance(0.1f);
    pool.Emit(Burst(30));
    EXPECT_EQ(pool.LiveCount(), Particles::CAPACITY);
    int fresh = 0;
    // No time passes after the second burst, so an age of exactly zero picks out its specks. With
    // the pool full, no empty slot can slip into the count.
    for (const Particle& p : pool.Slots()) fresh += p.age == 0.0f ? 1 : 0;
    EXPECT_EQ(fresh, 30);
}

TEST_F(PoolOn, TheFrameDrawsTheLiveSpecksAndTheTrembleMovesOnlyTheView) {
    Scene scene;
    GameObject* eye = scene.CreateGameObject("Main Camera");
    eye->GetTransform().SetPosition(Vec3(0.0f, 11.0f, -9.0f));
    Camera* camera = eye->AddComponent<Camera>();
    FrameBuilder builder;
    const Mat4 still = builder.Build(scene).view.view;

    Particles::Instance().Emit(Burst(7));
    EXPECT_EQ(builder.Build(scene).particles.size(), 7u);

    CameraShake& shake = CameraShake::Instance();
    shake.Kick(0.2f, 0.5f);
    shake.Advance(0.01f);
    shake.SetPushIn(0.3f);
    const RenderFrame& shaken = builder.Build(scene);
    EXPECT_NE(shaken.view.view, still);
    EXPECT_EQ(camera->ViewMatrix(), still) << "the camera itself stays where the game put it";
    // Projecting the eye's displacement onto the forward axis singles out the 0.3 push-in; the
    // tremble may add nothing along that axis beyond the tolerance.
    EXPECT_NEAR(glm::dot(shaken.view.position - eye->GetTransform().Position(), eye->GetTransform().Forward()), 0.3f, 1e-4f);

    shake.SetPushIn(0.0f);
    // With the earlier 0.01 s this makes 0.51 s, just past the kick's 0.5.
    shake.Advance(0.5f);
    EXPECT_EQ(shake.Offset(), Vec3(0.0f)) << "stilled after its time";
    EXPECT_EQ(builder.Build(scene).view.view, still);
}
