/*
 * Exercises rigid bodies, contacts, triggers, joints, layers and materials by stepping a simulated
 * world and reading transforms, velocities and recorded callbacks. Most tests share the fixture's
 * scene and its helpers for making boxes; those that compare whole runs build their own scene,
 * world and application so that nothing carries over. Journals attached to objects write down
 * events as lines, and their order and number are what the contact tests compare. Destroyed
 * objects are given one more step before the world is looked at again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/joint.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

using Lines = std::vector<std::string>;


TEST_F(PhysicsTest, ContactBeginsOnceAndEndsOnce) {
    Lines groundLines, boxLines;
    Ground()->AddComponent<ContactJournal>(groundLines);
    GameObject* box = DynamicBox("Box", Vec3(0, 1, 0), Vec3(1));
    box->AddComponent<ContactJournal>(boxLines);
    Steps(100);   // falls, lands, settles
    // One line after many steps of lying still: a contact that goes on must not begin again.
    EXPECT_EQ(boxLines, (Lines{"enter Ground"}));
    EXPECT_EQ(groundLines, (Lines{"enter Box"})) << "both parties hear of it";
    EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.02f);

    // Without this the box would fall during the ten steps and miss the exact height checked
    // below.
    box->GetComponent<RigidBody>()->SetUseGravity(false);
    box->GetTransform().SetPosition(Vec3(0, 5, 0));   // a teleport
    Steps(10);
    EXPECT_EQ(boxLines, (Lines{"enter Ground", "exit Ground"}));
    EXPECT_EQ(groundLines, (Lines{"enter Box", "exit Box"}));
    EXPECT_NEAR(box->GetTransform().Position().y, 5.0f, 1e-3f) << "setting the transform teleported it";
}

// Staying contacts are only made into events while some component listens for them; one that
// comes later hears every step from then on, with the contact's points and the push it took.
TEST_F(PhysicsTest, AStayingContactIsHeardEveryStepByWhoeverListens) {
    // Counts the steps heard, but overwrites the other fields, so they describe the latest step
    // only.
    struct StayCounter final : Component {
        void OnCollisionStay(const Collision& c) override {
            ++stays;
            points = c.contacts.size();
            upward = c.impulse.y;
        }
        int stays = 0;
        size_t points = 0;
        float upward = 0.0f;
    };
    Ground();
    GameObject* box = DynamicBox("Box", Vec3(0, 0.5f, 0), Vec3(1));
    Steps(30);   // resting, without a listener anywhere
    auto* counter = box->AddComponent<StayCounter>();
    EXPECT_EQ(Component::CollisionStayListeners(), 1);
    Steps(10);
    // One call per fixed step, no more: ten steps, ten calls, even though the contact was thirty
    // steps old when the listener arrived.
    EXPECT_EQ(counter->stays, 10);
    EXPECT_GE(counter->points, 1u);
    EXPECT_GT(counter->upward, 0.0f) << "the ground holds the box up";
    Destroy(counter);
    // The listener count is read only after a tick, which lets the destruction go through.
    Steps(1);
    EXPECT_EQ(Component::CollisionStayListeners(), 0);
}

// The points of a contact as each party hears them: the normal points towards the one hearing,
// the impulse is the one it took. Either party may be the one Bullet names first.
TEST_F(PhysicsTest, AnEnteringContactCarriesItsPointsAsEachPartySeesThem) {
    // Stores copies, so the contact points can still be read once the loop has ended.
    struct EnterRecorder final : Component {
        void OnCollisionEnter(const Collision& c) override { heard.push_back(c); }
        std::vector<Collision> heard;
    };
    for (const bool groundFirst : {true, false}) {
        SCOPED_TRACE(groundFirst ? "ground made first" : "box made first");
        // Each pass gets a fresh world, so the order in which ground and box are made is the only
        // difference between the two.
        Scene fresh;
        fresh.Clock().SetFixedDeltaTime(STEP);
        BulletPhysicsWorld world;
        Application loop{fresh};
        loop.AddSystem(world);
        const auto makeGround = [&] {
            GameObject* ground = fresh.CreateGameObject("Ground");
            ground->GetTransform().SetPosition(Vec3(0, -0.5f, 0));
            ground->AddComponent<BoxCollider>(Vec3(40, 1, 40));
            return ground->AddComponent<EnterRecorder>();
        };
        EnterRecorder* ground = groundFirst ? makeGround() : nullptr;
        GameObject* box = fresh.CreateGameObject("Box");
        // The box's underside starts 0.1 above the ground, so the contact begins during the run.
        // The uneven x and z offsets would expose points reported relative to the box instead of
        // the world.
        box->GetTransform().SetPosition(Vec3(0.2f, 0.6f, -0.1f));
        box->AddComponent<RigidBody>();
        box->AddComponent<BoxCollider>(Vec3(1));
        auto* boxHeard = box->AddComponent<EnterRecorder>();
        if (!groundFirst) ground = makeGround();
        for (int i = 0; i < 30; ++i) loop.Tick(STEP);

        ASSERT_EQ(boxHeard->heard.size(), 1u);
        ASSERT_EQ(ground->heard.size(), 1u);
        const Collision& onBox = boxHeard->heard.front();
        const Collision& onGround = ground->heard.front();
        ASSERT_FALSE(onBox.contacts.empty());
        ASSERT_EQ(onGround.contacts.size(), onBox.contacts.size());
        for (size_t i = 0; i < onBox.contacts.size(); ++i) {
            EXPECT_NEAR(onBox.contacts[i].normal.y, 1.0f, 1e-3f) << "from the ground towards the box";
            // Exact comparison works here because negating a float loses nothing; both parties
            // must be given the same contact, only mirrored.
            EXPECT_EQ(onGround.contacts[i].normal, -onBox.contacts[i].normal);
            EXPECT_EQ(onGround.contacts[i].point, onBox.contacts[i].point);
            EXPECT_NEAR(onBox.contacts[i].point.y, 0.0f, 0.05f);
            // Half the box's width plus 0.05 of slack, measured from its centre at x = 0.2.
            EXPECT_LE(std::abs(onBox.contacts[i].point.x - 0.2f), 0.55f) << "under the box";
            EXPECT_LE(std::abs(onBox.contacts[i].point.z + 0.1f), 0.55f);
        }
        EXPECT_GT(onBox.impulse.y, 0.0f) << "the ground stopped the fall";
        EXPECT_EQ(onGround.impulse, -onBox.impulse);
    }
}

// A new pair among pairs that go on: only it begins, and only it ends when it comes apart.
TEST_F(PhysicsTest, APairBeginsAndEndsAmongPairsThatGoOn) {
    Lines groundLines, lowerLines, upperLines;
    Ground()->AddComponent<ContactJournal>(groundLines);
    GameObject* lower = DynamicBox("Lower", Vec3(0, 0.5f, 0), Vec3(1));
    lower->AddComponent<ContactJournal>(lowerLines);
    // A bystander, three units away: its contact with the ground must neither end nor repeat while
    // the others change.
    DynamicBox("Beside", Vec3(3, 0.5f, 0), Vec3(1));
    Steps(20);
    // Its underside is at 1.2 and the top of the lower box at 1.0, so it drops 0.2 and lands on
    // that box, never on the ground.
    GameObject* upper = DynamicBox("Upper", Vec3(0, 1.7f, 0), Vec3(1));
    upper->AddComponent<ContactJournal>(upperLines);
    Steps(40);
    EXPECT_EQ(groundLines, (Lines{"enter Lower", "enter Beside"}));
    EXPECT_EQ(lowerLines, (Lines{"enter Ground", "enter Upper"}));
    EXPECT_EQ(upperLines, (Lines{"enter Lower"}));

    upper->GetComponent<RigidBody>()->SetUseGravity(false);
    // Lifts it clear of the lower box, which ends that one pair and leaves the two ground contacts
    // alone.
    upper->GetTransform().SetPosition(Vec3(0, 8, 0));
    Steps(10);
    EXPECT_EQ(groundLines, (Lines{"enter Lower", "enter Beside"})) << "its pairs went on";
    EXPECT_EQ(lowerLines, (Lines{"enter Ground", "enter Upper", "exit Upper"}));
    EXPECT_EQ(upperLines, (Lines{"enter Lower", "exit Lower"}));
}

TEST_F(PhysicsTest, CompoundChildContactReachesTheBodyObjectToo) {
    Lines bodyLines, childLines;
    Ground();
    GameObject* soldier = DynamicBox("Soldier", Vec3(0, 3, 0), Vec3(0.5f));
    soldier->AddComponent<ContactJournal>(bodyLines);
    // The foot has a collider but no body of its own, so its shape belongs to the soldier's body.
    GameObject* foot = scene.CreateGameObject("Foot", &soldier->GetTransform());
    foot->GetTransform().SetLocalPosition(Vec3(0, -1, 0));
    foot->AddComponent<BoxCollider>(Vec3(1, 0.2f, 1));
    foot->AddComponent<ContactJournal>(childLines);
    Steps(100);
    EXPECT_EQ(childLines, (Lines{"enter Ground"}));
    // The soldier's own box never reaches the ground: with the foot's centre at 0.1 the soldier's
    // is at 1.1, and its underside at 0.85. This line can only have come by way of the foot.
    EXPECT_EQ(bodyLines, (Lines{"enter Ground"}));
    EXPECT_NEAR(foot->GetTransform().Position().y, 0.1f, 0.03f) << "the foot carries the body";
}

TEST_F(PhysicsTest, TriggerSensesWithoutStopping) {
    Lines zoneLines, ballLines;
    GameObject* zone = StaticBox("Zone", Vec3(0, 0, 0), Vec3(4, 1, 4));
    // The zone fills y from -0.5 to 0.5 and there is no ground in this scene, so only a zone that
    // wrongly acted as solid could hold the ball up.
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    zone->AddComponent<ContactJournal>(zoneLines);
    GameObject* ball = scene.CreateGameObject("Ball");
    ball->GetTransform().SetPosition(Vec3(0, 3, 0));
    ball->AddComponent<RigidBody>();
    ball->AddComponent<SphereCollider>(0.25f);
    ball->AddComponent<ContactJournal>(ballLines);
    Steps(60);
    EXPECT_LT(ball->GetTransform().Position().y, -3.0f) << "it fell straight through";
    EXPECT_EQ(zoneLines, (Lines{"trigger-enter Ball", "trigger-exit Ball"}));
    EXPECT_EQ(ballLines, (Lines{"trigger-enter Zone", "trigger-exit Zone"}));
}

// Moves its kinematic body along +x every fixed step.
class Pusher final : public Component {
public:
    void FixedUpdate() override {
        RigidBody* body = GetComponent<RigidBody>();
        // One step's share of 2 units a second, 0.04 at a step of 0.02. The target is worked out
        // from the present position, so it must be set again on every fixed step.
        body->MovePosition(GetTransform().Position() + Vec3(2.0f * STEP, 0, 0));
    }
};

TEST_F(PhysicsTest, KinematicMoverPushesADynamicBox) {
    Ground();
    GameObject* crate = DynamicBox("Crate", Vec3(2, 0.5f, 0), Vec3(1));
    GameObject* pusher = DynamicBox("Pusher", Vec3(0, 0.6f, 0), Vec3(1, 1.2f, 2));
    pusher->GetComponent<RigidBody>()->SetKinematic(true);
    pusher->AddComponent<Pusher>();
    Steps(100);   // two seconds at 2 units a second
    EXPECT_NEAR(pusher->GetTransform().Position().x, 4.0f, 1e-3f);
    // The pusher's front face ends at 4.5, which puts the crate's centre at 5.0 or beyond; 4.9
    // leaves a little room for overlap.
    EXPECT_GT(crate->GetTransform().Position().x, 4.9f) << "the crate was pushed ahead of it";
}

// Destroys whatever it touches, from inside the contact handler.
class Destroyer final : public Component {
public:
    void OnCollisionEnter(const Collision& c) override { Destroy(&c.GetGameObject()); }
};

TEST_F(PhysicsTest, DestroyingInsideAHandlerIsSafe) {
    GameObject* ground = Ground();
    ground->AddComponent<Destroyer>();
    // Centres at x = -4, -2, 0, 2 and 4, with a unit of space between neighbours, so each box
    // meets the ground and not another box.
    for (int i = 0; i < 5; ++i) DynamicBox("Box", Vec3(static_cast<float>(i) * 2 - 4, 1, 0), Vec3(1));
    Steps(60);
    EXPECT_EQ(scene.ObjectCount(), 1u);
    RaycastHit hit;
    // The ray runs down x = 0, through the place where the third box landed. A collider left
    // behind in the world would be hit before the ground.
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), hit));
    EXPECT_EQ(&hit.GetGameObject(), ground) << "the destroyed boxes left the world";
}

TEST_F(PhysicsTest, ForceModesAndGravitySwitch) {
    struct Case {
        const char* what;
        ForceMode mode;
        float mass;
        float expectedSpeed;   // after one step, from a push of 10 along x
    };
    // Expected speeds for a push of 10 on a mass of 2: impulse 10 / 2 = 5, velocity change 10,
    // force 10 / 2 * 0.02 = 0.1, acceleration 10 * 0.02 = 0.2.
    const Case cases[] = {
        {"impulse scales with mass", ForceMode::Impulse, 2.0f, 5.0f},
        {"velocity change ignores mass", ForceMode::VelocityChange, 2.0f, 10.0f},
        {"force over one step", ForceMode::Force, 2.0f, 10.0f / 2.0f * STEP},
        {"acceleration over one step", ForceMode::Acceleration, 2.0f, 10.0f * STEP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* box = DynamicBox("Box", Vec3(0, 10, 0), Vec3(1), c.mass);
        RigidBody* body = box->GetComponent<RigidBody>();
        // Keeps the vertical speed at zero, so whatever motion is measured comes from the push.
        body->SetUseGravity(false);
        body->AddForce(Vec3(10, 0, 0), c.mode);
        Steps(1);
        EXPECT_NEAR(body->Velocity().x, c.expectedSpeed, 1e-3f);
        EXPECT_NEAR(body->Velocity().y, 0.0f, 1e-6f);
        Destroy(box);
        // Lets the box leave the world before the next case puts another one in the same spot.
        Steps(1);
    }
    // Off centre, the same kick also spins: struck on its +x side going +z, it turns about -y.
    GameObject* box = DynamicBox("Spun", Vec3(0, 10, 0), Vec3(1));
    RigidBody* body = box->GetComponent<RigidBody>();
    body->SetUseGravity(false);
    // The lever arm (0.5, 0, 0) crossed with the impulse (0, 0, 1) gives (0, -0.5, 0). A unit cube
    // of mass 1 has inertia 1/6, so the spin comes to about -3 radians a second, well past the
    // bound below.
    body->AddForceAtPosition(Vec3(0, 0, 1), Vec3(0.5f, 10, 0), ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(body->Velocity().z, 1.0f, 1e-3f);
    EXPECT_LT(body->AngularVelocity().y, -0.5f);
}

TEST_F(PhysicsTest, HingeHoldsAPendulumAtItsLength) {
    GameObject* bob = DynamicBox("Bob", Vec3(2, 5, 0), Vec3(0.3f));
    HingeJoint* hinge = bob->AddComponent<HingeJoint>();
    hinge->SetAnchor(Vec3(-2, 0, 0));   // the pivot at (0, 5, 0), to the world
    hinge->SetAxis(Vec3(0, 0, 1));
    float lowest = 5.0f;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        const Vec3 p = bob->GetTransform().Position();
        // Checked at every step, since a joint may stretch in mid-swing and recover by the end.
        EXPECT_NEAR(glm::length(p - Vec3(0, 5, 0)), 2.0f, 0.05f);
        EXPECT_NEAR(p.z, 0.0f, 1e-3f) << "a hinge about z keeps it in its plane";
        lowest = std::min(lowest, p.y);
    }
    // The lowest point of the swing is y = 3, the pivot's height less the length of 2.
    EXPECT_LT(lowest, 3.2f) << "it swung down";
}

// Builds a whole world, drops a leaning stack of ten bricks and returns where the top one ends.
// Each brick sits 0.1 further along x, 1.05 higher and 7 degrees further round than the last; the
// tenth starts at (0.9, 9.95, 0), turned by 63 degrees. So many contacts at once would magnify any
// small difference between two runs.
Vec3 DropAndTumble() {
    Scene scene;
    scene.Clock().SetFixedDeltaTime(STEP);
    BulletPhysicsWorld physics;
    Application app(scene);
    app.AddSystem(physics);
    GameObject* ground = scene.CreateGameObject("Ground");
    ground->GetTransform().SetPosition(Vec3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>(Vec3(40, 1, 40));
    GameObject* last = nullptr;
    for (int i = 0; i < 10; ++i) {
        last = scene.CreateGameObject("Brick");
        last->GetTransform().SetPosition(Vec3(0.1f * static_cast<float>(i), 0.5f + 1.05f * static_cast<float>(i), 0));
        last->GetTransform().SetRotation(Rotation::Euler(0, 7.0f * static_cast<float>(i), 0));
        last->AddComponent<RigidBody>();
        last->AddComponent<BoxCollider>(Vec3(1));
    }
    for (int i = 0; i < 150; ++i) app.Tick(STEP);
    return last->GetTransform().Position();
}

TEST(PhysicsDeterminism, SameInputsGiveTheSameResult) {
    const Vec3 first = DropAndTumble();
    const Vec3 second = DropAndTumble();
    // No tolerance: the two runs must agree exactly. State surviving from the first world, or
    // contacts solved in a varying order, would show up here.
    EXPECT_EQ(first, second);
}

}  // namespace

namespace {

TEST_F(PhysicsTest, LayerMatrixDecidesWhichCollidersTouchEvenWithinACompound) {
    constexpr int GHOST = 23;
    Layers::Register(GHOST, "TestGhost");
    Ground();
    // Named in one order here and asked for in the other at the end, which is what shows the
    // matrix to be symmetric.
    Physics::IgnoreLayerCollision(GHOST, Layers::DEFAULT);
    GameObject* ghost = DynamicBox("Ghost", Vec3(-3, 1, 0), Vec3(1));
    // The layer changes after the box already has its collider, so the world has to take up the
    // change.
    ghost->SetLayer(GHOST);
    // A compound whose lower child is a ghost: it must land on its upper, solid child's level.
    GameObject* lander = DynamicBox("Lander", Vec3(3, 2, 0), Vec3(1));
    GameObject* tail = scene.CreateGameObject("Tail", &lander->GetTransform());
    tail->GetTransform().SetLocalPosition(Vec3(0, -1, 0));
    tail->SetLayer(GHOST);
    tail->AddComponent<BoxCollider>(Vec3(1));
    Steps(100);
    EXPECT_LT(ghost->GetTransform().Position().y, -5.0f) << "the ghost fell through the ground";
    // If the tail collided too, it would rest at 0.5 and hold the lander up at 1.5. At 0.5 the
    // tail is sunk into the ground.
    EXPECT_NEAR(lander->GetTransform().Position().y, 0.5f, 0.05f) << "only the solid child rests on the ground";
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::DEFAULT, GHOST)) << "the matrix is symmetric";
}

TEST_F(PhysicsTest, BouncinessDecidesTheRebound) {
    struct Case {
        const char* what;
        float bounciness;
        float minPeak;
        float maxPeak;
    };
    // The rubber ball may reach slightly above its starting height of 3, which leaves room for
    // solver error. The dead ball may rise 0.1 above its resting centre, equal to its radius of
    // 0.5.
    const Case cases[] = {
        {"a dead ball stays down", 0.0f, 0.0f, 0.6f},
        {"a rubber ball comes back up", 1.0f, 2.0f, 3.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* ground = Ground();
        // Set on both ground and ball, so the outcome is the same whether the two values are
        // averaged, multiplied or the larger or smaller is taken.
        ground->GetComponent<BoxCollider>()->SetMaterial(PhysicsMaterial{0.6f, c.bounciness});
        GameObject* ball = scene.CreateGameObject("Ball");
        ball->GetTransform().SetPosition(Vec3(0, 3, 0));
        ball->AddComponent<RigidBody>();
        ball->AddComponent<SphereCollider>(0.5f)->SetMaterial(PhysicsMaterial{0.6f, c.bounciness});
        // Counting from the start would take the drop height itself for the peak, and the dead
        // ball would seem to bounce.
        Steps(45);   // past the first landing
        float peak = 0.0f;
        for (int i = 0; i < 60; ++i) {
            Steps(1);
            peak = std::max(peak, ball->GetTransform().Position().y);
        }
        EXPECT_GE(peak, c.minPeak);
        EXPECT_LE(peak, c.maxPeak);
        Destroy(ball);
        // The next case makes its own ground with another material, so this one has to go as well.
        Destroy(ground);
        Steps(1);
    }
}

TEST_F(PhysicsTest, ConeTwistKeepsALimbOnItsShoulder) {
    GameObject* torso = DynamicBox("Torso", Vec3(0, 5, 0), Vec3(0.6f, 1, 0.4f));
    // A kinematic torso stays where it is, so the shoulder is a fixed point and only the arm can
    // move.
    torso->GetComponent<RigidBody>()->SetKinematic(true);
    GameObject* arm = DynamicBox("Arm", Vec3(0.8f, 5.4f, 0), Vec3(0.8f, 0.2f, 0.2f));
    ConeTwistJoint* shoulder = arm->AddComponent<ConeTwistJoint>();
    shoulder->SetConnectedBody(torso->GetComponent<RigidBody>());
    // In the arm's own space: the arm is 0.8 long, so this is its inner end, at (0.4, 5.4, 0) in
    // the world.
    shoulder->SetAnchor(Vec3(-0.4f, 0, 0));
    shoulder->SetAxis(Vec3(1, 0, 0));
    shoulder->SetLimits(30, 30, 10);
    Steps(100);
    // The anchor carried along by the arm's present pose; its distance from where it began is how
    // far the joint has given way.
    const Vec3 anchor = arm->GetTransform().TransformPoint(Vec3(-0.4f, 0, 0));
    EXPECT_NEAR(glm::length(anchor - Vec3(0.4f, 5.4f, 0)), 0.0f, 0.05f) << "the arm stays on its shoulder";
    const Vec3 along = arm->GetTransform().Right();
    // The cone allows 30 degrees; 5 more are granted for the softness of the limit. The arm starts
    // along +x, so the angle measures how far it has swung from there.
    EXPECT_LT(Mathf::Angle(along, Vec3(1, 0, 0)), 35.0f) << "it hangs no lower than its cone allows";
}

}  // namespace
