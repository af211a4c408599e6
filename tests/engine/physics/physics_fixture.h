// A scene with a Bullet world stepped by the real frame loop, one fixed step per frame, and the
// small builders the physics tests share.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/bullet/bullet_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/application.h"

// Fifty steps of 0.02 s make one simulated second, which is how tests turn a velocity into an
// expected distance.
constexpr float STEP = 0.02f;

class PhysicsTest : public ::testing::Test {
protected:
    // Layer collisions are reset through a static call, so what an earlier test set there could
    // otherwise carry over into this one.
    PhysicsTest() {
        scene.Clock().SetFixedDeltaTime(STEP);
        app.AddSystem(physics);
        Physics::ResetLayerCollisions();
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) app.Tick(STEP);
    }

    // The box is static because the object gets no RigidBody; size is the full edge length, so
    // each face lies half of it from the centre.
    GameObject* StaticBox(const std::string& name, const Vec3& position, const Vec3& size) {
        GameObject* object = scene.CreateGameObject(name);
        object->GetTransform().SetPosition(position);
        object->AddComponent<BoxCollider>(size);
        return object;
    }

    GameObject* DynamicBox(const std::string& name, const Vec3& position, const Vec3& size, float mass = 1.0f) {
        GameObject* object = scene.CreateGameObject(name);
        object->GetTransform().SetPosition(position);
        object->AddComponent<RigidBody>()->SetMass(mass);
        object->AddComponent<BoxCollider>(size);
        return object;
    }

    // The centre at -0.5 with a height of 1 puts the top face at y = 0.
    GameObject* Ground() { return StaticBox("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40)); }

    // The order of declaration matters: app is built from scene, so scene must exist first, and on
    // teardown app is destroyed before both physics and scene.
    Scene scene;
    BulletPhysicsWorld physics;
    Application app{scene};
};

// Writes every contact and trigger hook it gets as "<hook> <other object's name>".
class ContactJournal final : public Component {
public:
    // Only a reference is kept, so the caller's vector must outlive the component.
    explicit ContactJournal(std::vector<std::string>& lines) : m_lines(lines) {}
    void OnCollisionEnter(const Collision& c) override { Note("enter", c.collider); }
    void OnCollisionExit(const Collision& c) override { Note("exit", c.collider); }
    void OnTriggerEnter(Collider& other) override { Note("trigger-enter", &other); }
    void OnTriggerExit(Collider& other) override { Note("trigger-exit", &other); }

private:
    void Note(const char* what, const Collider* other) {
        m_lines.push_back(std::string(what) + " " + other->GetGameObject().Name());
    }
    std::vector<std::string>& m_lines;
};
