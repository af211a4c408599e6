// The trigger relay inside a real Bullet world: whatever enters the volume fires the event once
// per entry; staying inside and leaving fire nothing.
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"
#include "toolkit/gameplay/execute_on_trigger.h"

using QVGameplay::ExecuteOnTrigger;

namespace {

class ExecuteOnTriggerTest : public PhysicsTest {
protected:
    ExecuteOnTriggerTest() {
        GameObject* zone = StaticBox("Zone", Vec3(0.0f), Vec3(2.0f));
        zone->GetComponent<BoxCollider>()->SetTrigger(true);
        zone->AddComponent<ExecuteOnTrigger>()->Events().Connect([this] { ++fired; });
    }

    // A weightless body sliding along x through the zone.
    GameObject* Slider(const char* name, float startX, float speed) {
        GameObject* object = DynamicBox(name, Vec3(startX, 0, 0), Vec3(0.5f));
        RigidBody* body = object->GetComponent<RigidBody>();
        body->SetUseGravity(false);
        body->SetVelocity(Vec3(speed, 0, 0));
        return object;
    }

    int fired = 0;
};

TEST_F(ExecuteOnTriggerTest, FiresOncePerEntry) {
    GameObject* slider = Slider("Slider", -4.0f, 10.0f);
    Steps(20);   // 4 units on: in the middle of the zone
    EXPECT_EQ(fired, 1);
    Steps(40);   // through and out the other side
    EXPECT_GT(slider->GetTransform().Position().x, 4.0f) << "a trigger does not stop it";
    EXPECT_EQ(fired, 1) << "staying in and leaving fire nothing";
    slider->GetComponent<RigidBody>()->SetVelocity(Vec3(-10, 0, 0));   // back through again
    Steps(40);
    EXPECT_EQ(fired, 2);
}

TEST_F(ExecuteOnTriggerTest, AnyKindOfColliderEnteringFiresIt) {
    struct Case { const char* what; bool trigger; bool kinematic; int layer; };
    const Case cases[] = {
        {"solid dynamic body",       false, false, 0},
        {"body on another layer",    false, false, 5},
        {"kinematic body",           false, true,  0},
        {"another trigger",          true,  false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fired = 0;
        GameObject* visitor = Slider("Visitor", -4.0f, 10.0f);
        visitor->SetLayer(c.layer);
        visitor->GetComponent<BoxCollider>()->SetTrigger(c.trigger);
        RigidBody* body = visitor->GetComponent<RigidBody>();
        body->SetKinematic(c.kinematic);
        if (c.kinematic) visitor->GetTransform().SetPosition(Vec3(0.5f, 0, 0));   // a kinematic body goes where it is put
        Steps(20);
        EXPECT_EQ(fired, 1);
        scene.Destroy(visitor);
        Steps(1);
    }
}

TEST_F(ExecuteOnTriggerTest, NothingNearbyFiresNothing) {
    GameObject* passer = Slider("Passer", -4.0f, 10.0f);
    passer->GetTransform().SetPosition(Vec3(-4, 3, 0));   // passes well above the zone
    Steps(60);
    EXPECT_EQ(fired, 0);
}

}  // namespace
