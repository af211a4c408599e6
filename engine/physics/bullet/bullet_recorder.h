// BulletRecorder: writes a PhysicsLog of what the backend asks of Bullet, for the battle
// benchmark's bare replay. Before each step it looks at the world as Bullet holds it then (the
// objects, their shapes, poses and velocities, the joints) and notes what came, went or moved;
// the rays cast and boxes asked about until the next step go with it. A run that records nothing pays nothing.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/physics_log.h"

class BulletRecorder {
public:
    explicit BulletRecorder(PhysicsLog& log) : m_log(log) {}
    void BeforeStep(const btDiscreteDynamicsWorld& world, float dt);
    void Ray(const btVector3& from, const btVector3& to, uint32_t layers);
    void Box(const btVector3& min, const btVector3& max, uint32_t layers);
    // The time spent noting the steps so far, for the benchmark to take out of its ticks.
    double Milliseconds() const { return m_ms; }

private:
    struct Known {
        uint32_t slot = 0;
        uint64_t id = 0;
        std::vector<const btCollisionShape*> shapes;
        float invMass = 0.0f;
        int flags = 0;
        uint32_t layers = 0;
        std::vector<btTransform> childPoses;
        btTransform pose = btTransform::getIdentity();
        bool seen = false;
    };
    struct KnownJoint {
        uint32_t slot;
        int64_t bodyA;
        int64_t bodyB;
    };
    void Define(const btCollisionObject& object, Known& known, PhysicsLog::Step& step);

    PhysicsLog& m_log;
    std::unordered_map<const btCollisionObject*, Known> m_objects;
    std::unordered_map<const btTypedConstraint*, KnownJoint> m_joints;
    uint32_t m_nextSlot = 0;
    uint32_t m_nextJoint = 0;
    double m_ms = 0.0;
};
