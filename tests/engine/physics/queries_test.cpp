/*
 * Checks what rays, box queries, penetration tests and collider bounds report about a scene,
 * mostly by comparing them with values worked out by hand from box sizes and positions. Each test
 * builds its objects through the fixture's helpers and then asks the static Physics functions,
 * which answer for the fixture's world. Several tests move or reparent objects and ask again
 * without a step in between, because queries must see the current transforms. Others step first,
 * so that a later move is a change to a world that is already built. Layers and the "Body" tag are
 * registered in the fixture's constructor, before a test body uses them.
 */
#include <random>

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

namespace {

// Three different layers, so that a mask made from one of them leaves out the other two; no object
// in these tests is put on the third.
constexpr int NEAR_LAYER = 20;
constexpr int FAR_LAYER = 21;
constexpr int OTHER_LAYER = 22;

class Queries : public PhysicsTest {
protected:
    Queries() {
        Layers::Register(NEAR_LAYER, "TestNear");
        Layers::Register(FAR_LAYER, "TestFar");
        Layers::Register(OTHER_LAYER, "TestOther");
        Tags::Register("Body");
    }
    // A kinematic compound: its nearer child (-1 along x) on the near layer, its farther (+1) on
    // the far layer and tagged "Body".
    GameObject* Soldier(const Vec3& position) {
        // The root carries the body but no collider, so a hit names a child. At (6, 0, 0) the
        // boxes are centred at x = 5 and x = 7 and reach 0.25 to either side.
        GameObject* soldier = scene.CreateGameObject("Soldier");
        soldier->GetTransform().SetPosition(position);
        soldier->AddComponent<RigidBody>()->SetKinematic(true);
        GameObject* weapon = scene.CreateGameObject("Weapon", &soldier->GetTransform());
        weapon->GetTransform().SetLocalPosition(Vec3(-1, 0, 0));
        weapon->SetLayer(NEAR_LAYER);
        weapon->AddComponent<BoxCollider>(Vec3(0.5f));
        GameObject* body = scene.CreateGameObject("Body", &soldier->GetTransform());
        body->GetTransform().SetLocalPosition(Vec3(1, 0, 0));
        body->SetLayer(FAR_LAYER);
        body->SetTag("Body");
        body->AddComponent<BoxCollider>(Vec3(0.5f));
        return soldier;
    }
};

// Masks must filter the children of a compound one by one: the far child has to be found although
// the near child of the same body stands in front of it.
TEST_F(Queries, LayerMaskDecidesWhatARayStrikes) {
    // Along +x: a static box on the near layer, then a compound body whose nearer child is on the
    // near layer and farther child on the far layer.
    StaticBox("StaticNear", Vec3(2, 0, 0), Vec3(1))->SetLayer(NEAR_LAYER);
    Soldier(Vec3(6, 0, 0));

    struct Case {
        const char* what;
        Vec3 direction;
        float maxDistance;
        uint32_t mask;
        const char* struck;   // null: nothing
        float distance;
    };
    // The static box is centred at 2 with half size 0.5, so its face is at 1.5, and a ray of 1.4
    // falls short. The far child is centred at 6 + 1 = 7 with half size 0.25, so its face is at
    // 6.75. That row's direction has length 3, yet the distance expected is still 6.75: it is
    // measured in world units, not in multiples of the direction.
    const Case cases[] = {
        {"everything: the first box", Vec3(1, 0, 0), 100.0f, Layers::ALL, "StaticNear", 1.5f},
        {"far layer only: past both near colliders", Vec3(3, 0, 0), 100.0f, Layers::MaskOf(FAR_LAYER), "Body", 6.75f},
        {"near layer skips nothing near", Vec3(1, 0, 0), 100.0f, Layers::MaskOf(NEAR_LAYER), "StaticNear", 1.5f},
        {"a layer nobody is on", Vec3(1, 0, 0), 100.0f, Layers::MaskOf(OTHER_LAYER), nullptr, 0.0f},
        {"too short to reach", Vec3(1, 0, 0), 1.4f, Layers::ALL, nullptr, 0.0f},
        {"length 0 strikes nothing", Vec3(1, 0, 0), 0.0f, Layers::ALL, nullptr, 0.0f},
        {"zero direction strikes nothing", Vec3(0), 100.0f, Layers::ALL, nullptr, 0.0f},
        {"pointing away", Vec3(-1, 0, 0), 100.0f, Layers::ALL, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool struck = Physics::Raycast(Vec3(0), c.direction, hit, c.maxDistance, c.mask);
        ASSERT_EQ(struck, c.struck != nullptr);
        // After a miss there is nothing to compare, so hit is not read.
        if (!struck) continue;
        EXPECT_EQ(hit.GetGameObject().Name(), c.struck);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The ray starts at the origin and runs along x, so the point's x equals the distance; the
        // normal faces back towards the ray.
        EXPECT_NEAR(hit.point.x, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    }
}

// The arm has a collider but no RigidBody of its own, so a hit on it names the arm as the object
// and the root's body as the body.
TEST_F(Queries, CompoundReportsTheStruckChildItsTagAndBody) {
    GameObject* root = DynamicBox("Root", Vec3(0, 0, 5), Vec3(1));
    root->GetComponent<RigidBody>()->SetUseGravity(false);
    GameObject* arm = scene.CreateGameObject("Arm", &root->GetTransform());
    arm->GetTransform().SetLocalPosition(Vec3(2, 0, 0));
    arm->SetTag("Body");
    arm->AddComponent<SphereCollider>(0.5f);

    RaycastHit hit;
    // The sphere is centred at (2, 0, 5) with radius 0.5, so a ray along z from z = 0 meets it at
    // 4.5. The root's box ends at x = 0.5 and is out of the way.
    ASSERT_TRUE(Physics::Raycast(Vec3(2, 0, 0), Vec3(0, 0, 1), hit));
    EXPECT_EQ(&hit.GetGameObject(), arm);
    EXPECT_TRUE(hit.GetGameObject().CompareTag("Body"));
    EXPECT_EQ(hit.Rigidbody(), root->GetComponent<RigidBody>());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    // The child moves with a gameplay change at once, before any step.
    arm->GetTransform().SetLocalPosition(Vec3(-2, 0, 0));
    EXPECT_FALSE(Physics::Raycast(Vec3(2, 0, 0), Vec3(0, 0, 1), hit));
    ASSERT_TRUE(Physics::Raycast(Vec3(-2, 0, 0), Vec3(0, 0, 1), hit));
    EXPECT_EQ(&hit.GetGameObject(), arm);
}

// Follows one collider through its changes of owner: no body at first, then part of the soldier's
// compound.
TEST_F(Queries, ReparentedColliderJoinsTheBodyAndLeavesWithIt) {
    // A drawn weapon lies loose (static), then a soldier takes it in hand.
    GameObject* weapon = StaticBox("Weapon", Vec3(0, 0, 3), Vec3(0.2f, 0.2f, 1));
    GameObject* soldier = DynamicBox("Soldier", Vec3(5, 0, 0), Vec3(1));
    soldier->GetComponent<RigidBody>()->SetUseGravity(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.Rigidbody(), nullptr);

    // The local position set next decides where the weapon ends up: (5, 0, 1), covering z from 0.5
    // to 1.5 just in front of the soldier's box, which covers -0.5 to 0.5. A ray from behind
    // therefore meets the soldier first, and one from z = 3 looking back meets the weapon.
    weapon->GetTransform().SetParent(&soldier->GetTransform(), false);
    weapon->GetTransform().SetLocalPosition(Vec3(0, 0, 1));
    ASSERT_TRUE(Physics::Raycast(Vec3(5, 0, -5), Vec3(0, 0, 1), hit));
    EXPECT_EQ(&hit.GetGameObject(), soldier) << "the soldier's own box comes first along z";
    ASSERT_TRUE(Physics::Raycast(Vec3(5, 0, 3), Vec3(0, 0, -1), hit));
    EXPECT_EQ(&hit.GetGameObject(), weapon);
    EXPECT_EQ(hit.Rigidbody(), soldier->GetComponent<RigidBody>());

    // The weapon now moves with the soldier's body.
    soldier->GetComponent<RigidBody>()->SetVelocity(Vec3(1, 0, 0));
    // 50 steps of 0.02 s at speed 1 carry the body from x = 5 to x = 6, and the weapon must
    // follow.
    Steps(50);
    EXPECT_NEAR(weapon->GetTransform().Position().x, 6.0f, 0.05f);
    EXPECT_FALSE(Physics::Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), hit)) << "nothing is left where it lay";

    Destroy(weapon->GetComponent<BoxCollider>());
    Steps(1);
    EXPECT_FALSE(Physics::Raycast(Vec3(6, 0, 3), Vec3(0, 0, -1), hit, 1.0f)) << "a removed collider leaves the compound";
}

// Between two steps a ray sees every move gameplay made since the last ray, whichever transform
// it went through: the body's, a child collider's own, a static collider's, or a plain parent's.
TEST_F(Queries, RaysBetweenStepsSeeEveryMoveSinceTheLast) {
    // Gravity is off so that the step below leaves the body where it was put.
    GameObject* soldier = DynamicBox("Soldier", Vec3(0, 0, 5), Vec3(1));
    soldier->GetComponent<RigidBody>()->SetUseGravity(false);
    GameObject* weapon = scene.CreateGameObject("Weapon", &soldier->GetTransform());
    weapon->GetTransform().SetLocalPosition(Vec3(0, 2, 0));
    weapon->AddComponent<BoxCollider>(Vec3(0.5f));
    GameObject* post = StaticBox("Post", Vec3(0, 0, 20), Vec3(1));
    GameObject* holder = scene.CreateGameObject("Holder");
    GameObject* lamp = StaticBox("Lamp", Vec3(0, 0, 30), Vec3(1));
    lamp->GetTransform().SetParent(&holder->GetTransform());
    // The step comes after everything is built, so each move in the table changes objects the
    // world has already simulated.
    Steps(1);

    struct Case {
        const char* what;
        Transform* moved;
        Vec3 to;   // local position
        Vec3 origin;
        const char* struck;
    };
    // The rows build on each other and must keep their order. The body goes to (0, 4, 5) first, so
    // the weapon's local (3, 0, 0) becomes (3, 4, 5) in the world and a ray at x = 3, y = 4
    // strikes it. The last row takes the body back and casts at y = 4 again, where the first row
    // struck it, to show that no old shape is left behind.
    const Case cases[] = {
        {"the body moves up", &soldier->GetTransform(), Vec3(0, 4, 5), Vec3(0, 4, 0), "Soldier"},
        {"its weapon moves within it", &weapon->GetTransform(), Vec3(3, 0, 0), Vec3(3, 4, 0), "Weapon"},
        {"a static post moves", &post->GetTransform(), Vec3(-3, 0, 12), Vec3(-3, 0, 0), "Post"},
        {"the lamp's plain parent moves", &holder->GetTransform(), Vec3(6, 0, 0), Vec3(6, 0, 0), "Lamp"},
        {"the body moves back", &soldier->GetTransform(), Vec3(0, 0, 5), Vec3(0, 4, 0), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No step follows the move: the ray itself has to bring the world up to date.
        c.moved->SetLocalPosition(c.to);
        RaycastHit hit;
        const bool struck = Physics::Raycast(c.origin, Vec3(0, 0, 1), hit, 100.0f);
        ASSERT_EQ(struck, c.struck != nullptr);
        if (struck) {
            EXPECT_EQ(hit.GetGameObject().Name(), c.struck);
        }
    }
}

// The box query is about bounds and layers only, and reports whether there is anything, not what
// it is.
TEST_F(Queries, ABoxSeesTheBoundsOfTheLayersAskedWhereverTheyMovedSinceTheStep) {
    StaticBox("StaticNear", Vec3(2, 0, 0), Vec3(1))->SetLayer(NEAR_LAYER);
    GameObject* soldier = Soldier(Vec3(6, 0, 0));
    Steps(1);
    const uint32_t near = Layers::MaskOf(NEAR_LAYER);
    const uint32_t far = Layers::MaskOf(FAR_LAYER);

    struct Case {
        const char* what;
        Vec3 min, max;
        uint32_t mask;
        bool found;
    };
    // The far child covers x from 6.75 to 7.25, so a box that starts at 7.2 shares only 0.05 with
    // it and must still find it. The rows that expect nothing fail for different reasons: the
    // wrong layer, the wrong height, an unused layer and an empty mask.
    const Case cases[] = {
        {"round the static box", Vec3(1.8f, -0.1f, -0.1f), Vec3(2.2f, 0.1f, 0.1f), near, true},
        {"the static box is not on the far layer", Vec3(1.8f, -0.1f, -0.1f), Vec3(2.2f, 0.1f, 0.1f), far, false},
        {"just touching the soldier's far child", Vec3(7.2f, -0.1f, -0.1f), Vec3(8.0f, 0.1f, 0.1f), far, true},
        {"empty air above them", Vec3(0, 3, -1), Vec3(8, 4, 1), Layers::ALL, false},
        {"a layer nobody is on", Vec3(0, -1, -1), Vec3(8, 1, 1), Layers::MaskOf(OTHER_LAYER), false},
        {"no layers", Vec3(0, -1, -1), Vec3(8, 1, 1), 0u, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Physics::AnyBoundsInBox(c.min, c.max, c.mask), c.found);
    }

    // The far child is now centred at (7, 10, 0). The first query looks for it there, the second
    // looks where it was before the move.
    soldier->GetTransform().SetPosition(Vec3(6, 10, 0));   // no step since
    EXPECT_TRUE(Physics::AnyBoundsInBox(Vec3(6.9f, 9.9f, -0.1f), Vec3(7.1f, 10.1f, 0.1f), far));
    EXPECT_FALSE(Physics::AnyBoundsInBox(Vec3(6.9f, -0.1f, -0.1f), Vec3(7.1f, 0.1f, 0.1f), far));
}

// What callers build on: when the box round a ray finds nothing, the ray strikes nothing.
TEST_F(Queries, ARayWhoseBoxFindsNothingStrikesNothing) {
    // A fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-4.0f, 4.0f);
    std::uniform_real_distribution<float> offset(-1.0f, 1.0f);
    std::uniform_real_distribution<float> angle(0.0f, 180.0f);
    std::vector<Vec3> centres;
    for (int i = 0; i < 6; ++i) {
        centres.emplace_back(coordinate(random), coordinate(random), coordinate(random));
        // Edge lengths run from 0.3 to 0.8, and each box is turned, so its bounds are larger than
        // the box itself and rays can pass through a corner of them without a hit.
        GameObject* box = StaticBox("Box", centres.back(), Vec3(0.3f + 0.1f * static_cast<float>(i)));
        box->GetTransform().SetRotation(Rotation::Euler(angle(random), angle(random), angle(random)));
        box->SetLayer(NEAR_LAYER);
    }
    // The seventh centre is the soldier's root, which has no collider; its two boxes sit one unit
    // to either side, turned along with it.
    centres.emplace_back(1, 1, 1);
    Soldier(centres.back())->GetTransform().SetRotation(Rotation::Euler(30, 60, 10));
    Steps(1);
    int struck = 0;
    int dismissed = 0;
    for (int i = 0; i < 4000; ++i) {   // short rays about the objects, as a swing's are
        // Seven centres and a period of two for the aim have no common factor, so each object gets
        // both aimed and random rays.
        const Vec3& centre = centres[static_cast<size_t>(i) % centres.size()];
        const Vec3 from = centre + Vec3(offset(random), offset(random), offset(random)) * 1.5f;
        // Every other ray heads for the object, the rest anywhere.
        const Vec3 jitter = Vec3(offset(random), offset(random), offset(random)) * 0.6f;
        // The factor on the way to the centre runs from 0.2 to 1.2, so some aimed rays stop short
        // and others go through.
        const Vec3 dir = i % 2 ? jitter : (centre - from) * (0.7f + 0.5f * offset(random)) + jitter * 0.2f;
        const float length = glm::length(dir);
        RaycastHit hit;
        // With length as the limit, the ray covers just the segment from "from" to "from + dir",
        // the same one the box below is put round.
        const bool hits = Physics::Raycast(from, dir, hit, length);
        struck += hits;
        // Bounds in the box without a hit are allowed; only the reverse is a failure. The min and
        // max are needed because dir can be negative on an axis, which would turn the box inside
        // out.
        if (Physics::AnyBoundsInBox(glm::min(from, from + dir), glm::max(from, from + dir), Layers::ALL)) continue;
        ++dismissed;
        ASSERT_FALSE(hits) << "from " << from.x << ", " << from.y << ", " << from.z;
    }
    // Without these two counts the loop could pass without testing anything, if no ray struck or
    // no box came back empty.
    EXPECT_GT(struck, 400) << "many rays strike";
    EXPECT_GT(dismissed, 400) << "and many boxes find nothing";
}

// Moving into a body keeps the built shape, unless the move changed the object's scale.
TEST_F(Queries, AColliderTakenIntoAScaledBodyTakesItsScale) {
    // The soldier's scale of 2 applies to both offset and size: z becomes 2 * 2 = 4, the half
    // length 1 * 2 / 2 = 1 and the half width 0.2 * 2 / 2 = 0.2. A shape kept from before the move
    // would show half those extents.
    GameObject* weapon = StaticBox("Weapon", Vec3(0, 0, 3), Vec3(0.2f, 0.2f, 1));
    GameObject* soldier = DynamicBox("Soldier", Vec3(5, 0, 0), Vec3(1));
    soldier->GetComponent<RigidBody>()->SetUseGravity(false);
    soldier->GetTransform().SetLocalScale(Vec3(2));
    weapon->GetTransform().SetParent(&soldier->GetTransform(), false);
    weapon->GetTransform().SetLocalPosition(Vec3(0, 0, 2));
    Steps(1);
    const Bounds bounds = weapon->GetComponent<BoxCollider>()->WorldBounds();
    EXPECT_NEAR(bounds.center.z, 4.0f, 0.05f);
    EXPECT_NEAR(bounds.extents.z, 1.0f, 0.05f);
    EXPECT_NEAR(bounds.extents.x, 0.2f, 0.05f);
    EXPECT_EQ(weapon->GetComponent<BoxCollider>()->AttachedRigidbody(), soldier->GetComponent<RigidBody>());
}

TEST_F(Queries, MeshColliderIsTheHullOfItsPoints) {
    // A unit cube's corners, away from the object's origin, as a drawn weapon's mesh would be.
    std::vector<Vec3> corners;
    // Bits 0, 1 and 2 of i choose x, y and z, so i = 5 gives the corner (2, 1, 2).
    for (int i = 0; i < 8; ++i) corners.emplace_back(i & 1 ? 2.0f : 1.0f, i & 2 ? 2.0f : 1.0f, i & 4 ? 2.0f : 1.0f);
    GameObject* object = scene.CreateGameObject("Hull");
    object->AddComponent<MeshCollider>(corners);
    RaycastHit hit;
    // The hull's near face is at z = 1, six units from the start at z = -5. The second ray, at x =
    // y = 0.5, passes beside the hull.
    ASSERT_TRUE(Physics::Raycast(Vec3(1.5f, 1.5f, -5), Vec3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 6.0f, 0.02f);
    EXPECT_FALSE(Physics::Raycast(Vec3(0.5f, 0.5f, -5), Vec3(0, 0, 1), hit)) << "nothing where the origin is";
    const Bounds bounds = object->GetComponent<MeshCollider>()->WorldBounds();
    EXPECT_NEAR(bounds.center.x, 1.5f, 1e-3f);
    EXPECT_NEAR(bounds.extents.x, 0.5f, 0.02f);
}

// The objects stand 100 apart, so an overlap can come only from the poses passed to the call and
// not from their transforms.
TEST_F(Queries, PenetrationOfPosedBoxes) {
    GameObject* a = StaticBox("A", Vec3(50, 0, 0), Vec3(1));
    GameObject* b = StaticBox("B", Vec3(-50, 0, 0), Vec3(1));
    const Collider& boxA = *a->GetComponent<BoxCollider>();
    const Collider& boxB = *b->GetComponent<BoxCollider>();
    struct Case {
        const char* what;
        Vec3 positionA;
        Quat rotationA;
        bool overlap;
        Vec3 direction;
        float depth;
    };
    const Quat none = Rotation::Identity();
    // Depth is the sum of the half sizes minus the distance: 0.5 + 0.5 - 0.8 = 0.2. In the second
    // row x overlaps by 0.9 and y by 0.3, and the shallower axis is the answer. Turned by 45
    // degrees, box A reaches half its diagonal, about 0.707, so the depth is about 0.107. The
    // direction points from B towards A, the way A would move to get free.
    const Case cases[] = {
        {"overlap 0.2 along x", Vec3(0.8f, 0, 0), none, true, Vec3(1, 0, 0), 0.2f},
        {"overlap 0.3 from below", Vec3(0.1f, -0.7f, 0), none, true, Vec3(0, -1, 0), 0.3f},
        {"turned 45 degrees: its edge reaches in", Vec3(1.1f, 0, 0), Rotation::Euler(0, 45, 0), true, Vec3(1, 0, 0),
         0.5f + std::sqrt(0.5f) - 1.1f},
        {"apart", Vec3(1.1f, 0, 0), none, false, Vec3(0), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vec3 direction;
        float depth = 0.0f;
        const bool overlap = Physics::ComputePenetration(boxA, c.positionA, c.rotationA, boxB, Vec3(0), none, direction, depth);
        ASSERT_EQ(overlap, c.overlap);
        if (!overlap) continue;
        EXPECT_NEAR(depth, c.depth, 2e-3f);
        EXPECT_NEAR(glm::dot(direction, c.direction), 1.0f, 1e-3f);
    }
}

// The centre offset is scaled too: y = 2 + 1 * 2 = 4. The scaled size is (2, 2, 1), and the
// quarter turn about y swaps x and z, which gives half sizes of 0.5, 1 and 1. No step runs before
// the bounds are read.
TEST_F(Queries, WorldBoundsFollowRotationScaleAndCentre) {
    GameObject* object = StaticBox("Box", Vec3(1, 2, 3), Vec3(2, 1, 1));
    object->GetComponent<BoxCollider>()->SetCenter(Vec3(0, 1, 0));
    object->GetTransform().SetLocalScale(Vec3(1, 2, 1));
    object->GetTransform().SetRotation(Rotation::Euler(0, 90, 0));
    const Bounds bounds = object->GetComponent<BoxCollider>()->WorldBounds();
    EXPECT_NEAR(bounds.center.y, 4.0f, 1e-4f);
    EXPECT_NEAR(bounds.extents.x, 0.5f, 1e-4f) << "the 2-long side now lies along z";
    EXPECT_NEAR(bounds.extents.y, 1.0f, 1e-4f);
    EXPECT_NEAR(bounds.extents.z, 1.0f, 1e-4f);
}

}  // namespace
