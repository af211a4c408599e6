// The spawn overlap check against a real Bullet world: which neighbours take part, and that the
// poses it hands to the penetration test are the objects' own.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "game/drawing/collision_helper.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

class CollisionHelperTest : public PhysicsTest {
protected:
    // The size is a full edge length, so two of these cubes overlap once their centres are less
    // than 1 apart along an axis.
    GameObject* Cube(const char* name, const Vec3& position) { return StaticBox(name, position, Vec3(1.0f)); }
};

TEST_F(CollisionHelperTest, TestsOnlyNeighboursStrictlyWithinDistance) {
    GameObject* target = Cube("Target", Vec3(0.0f));
    struct Case { const char* what; Vec3 otherPosition; Vec3 otherSize; float distance; bool intersects; };
    // Reach is measured between the objects' positions, not their surfaces, and compared strictly.
    // The box of size 4 at x = 2 spans 0 to 4 and so cuts into the target's -0.5 to 0.5. At a
    // reach of exactly 2.0 it is still left out, and 2.01 brings it in.
    const Case cases[] = {
        {"overlapping neighbour in reach",         Vec3(0.5f, 0, 0), Vec3(1.0f), 2.0f, true},
        {"touching-free neighbour in reach",       Vec3(1.5f, 0, 0), Vec3(1.0f), 2.0f, false},
        {"large overlapping one exactly at reach", Vec3(2.0f, 0, 0), Vec3(4.0f), 2.0f, false},
        {"same one just inside reach",             Vec3(2.0f, 0, 0), Vec3(4.0f), 2.01f, true},
        {"overlapping but beyond reach",           Vec3(0.5f, 0, 0), Vec3(1.0f), 0.4f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* other = StaticBox("Other", c.otherPosition, c.otherSize);
        EXPECT_EQ(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, {other}, c.distance), c.intersects);
        scene.Destroy(other);
        Steps(1);
    }
}

TEST_F(CollisionHelperTest, ListsWithNothingToTestGiveNoOverlap) {
    GameObject* target = Cube("Target", Vec3(0.0f));
    // Held as the game holds it: a pointer to a destroyed object must not be read.
    const Ref<GameObject> gone = Cube("Gone", Vec3(0.2f, 0, 0));
    GameObject* bare = scene.CreateGameObject("NoCollider");   // nothing to test against
    scene.Destroy(gone.Get());
    Steps(1);
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, {}, 10.0f));
    // With a reach of 10, distance rules out none of these. The target would fully overlap itself,
    // and the destroyed cube would have overlapped at 0.2, so both must be skipped explicitly, as
    // must the object with no shape.
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, {target, gone, bare}, 10.0f));
}

TEST_F(CollisionHelperTest, TargetWithoutColliderCountsAsIntersecting) {
    GameObject* target = scene.CreateGameObject("Target");
    GameObject* far = Cube("Far", Vec3(50, 0, 0));
    // The answer is true even for an empty list, so it depends on the target's missing collider
    // and not on a neighbour. The one at 50 with a reach of 1 confirms it.
    EXPECT_TRUE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, {}, 1.0f));
    EXPECT_TRUE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, {far}, 1.0f));
}

TEST_F(CollisionHelperTest, LaterNeighbourStillFoundAfterSkippedOnes) {
    GameObject* target = Cube("Target", Vec3(0.0f));
    GameObject* clear = Cube("Clear", Vec3(0, 0, 3));
    GameObject* overlapping = Cube("Overlapping", Vec3(0, 0.9f, 0));
    // The first entry is in reach but clear and the second is the target itself, so neither may
    // end the search. The third overlaps by 0.1, as the centres are 0.9 apart.
    EXPECT_TRUE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, {clear, target, overlapping}, 5.0f));
}

TEST_F(CollisionHelperTest, UsesBothObjectsWorldRotations) {
    // Two thin slabs side by side miss each other until one is turned across the gap.
    GameObject* target = StaticBox("Target", Vec3(0.0f), Vec3(3.0f, 0.2f, 0.2f));
    GameObject* other = StaticBox("Other", Vec3(0, 0, 1.0f), Vec3(3.0f, 0.2f, 0.2f));
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, {other}, 5.0f));
    // Unturned, the slabs leave a gap of 0.8 in z. Turned, this one runs from z = -0.5 to 2.5 and
    // crosses the target. No physics step follows, so the new rotation must count at once.
    other->GetTransform().SetRotation(Rotation::Euler(0, 90, 0));
    EXPECT_TRUE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, {other}, 5.0f));
    // Turned back first, so that the next hit can come from the target's rotation alone.
    other->GetTransform().SetRotation(Rotation::Identity());
    target->GetTransform().SetRotation(Rotation::Euler(0, 90, 0));
    EXPECT_TRUE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, {other}, 5.0f));
}

TEST_F(CollisionHelperTest, ParentedTargetIsPlacedAtItsWorldPose) {
    GameObject* holder = scene.CreateGameObject("Holder");
    holder->GetTransform().SetPosition(Vec3(10, 0, 0));
    GameObject* target = Cube("Target", Vec3(0.0f));
    target->GetTransform().SetParent(&holder->GetTransform(), false);   // now at (10, 0, 0)
    GameObject* atOrigin = Cube("AtOrigin", Vec3(0.0f));
    GameObject* atHolder = Cube("AtHolder", Vec3(10.5f, 0, 0));
    // Reading the target's local position, which is still zero, would swap both answers: it would
    // hit the cube at the origin and miss the one at 10.5.
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, {atOrigin}, 100.0f));
    EXPECT_TRUE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, {atHolder}, 100.0f));
}

TEST_F(CollisionHelperTest, MeshAndSphereNeighboursAreTested) {
    GameObject* target = scene.CreateGameObject("Target");
    target->AddComponent<SphereCollider>(0.5f);
    GameObject* hull = scene.CreateGameObject("Hull");
    hull->GetTransform().SetPosition(Vec3(0.8f, 0, 0));
    // The tetrahedron's right-angled corner sits at the object's position and is its nearest point
    // to the sphere. At x = 0.8 that is 0.3 clear of the radius 0.5, and at 0.3 it lies inside.
    hull->AddComponent<MeshCollider>(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    LogCapture log;
    EXPECT_FALSE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, {hull}, 5.0f));
    hull->GetTransform().SetPosition(Vec3(0.3f, 0, 0));
    EXPECT_TRUE(CollisionHelper::DoesIntersectWithOtherSpawnedObjects(*target, {hull}, 5.0f));
    // A shape pair the check could not handle might still return false, so silence in the log is
    // required as well. Capture starts after the colliders are built and covers both calls.
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
