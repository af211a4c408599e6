// BulletRecorder: writes a PhysicsLog of what the backend asks of Bullet, for the battle
// benchmark's bare replay. Before each step it looks at the world as Bullet holds it then (the
// objects, their shapes, poses and velocities, the joints) and notes what came, went or moved;
// the rays cast and boxes asked about until the next step go with it. A run that records nothing pays nothing.
// Its time is taken out of the ticks it runs in, but not the memory it goes through, which pushes
// the game's and Bullet's own out of the caches: what it keeps of each object is packed in arrays
// kept in the order of the world's, found where it was the step before.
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

    // A pose as Bullet holds it, without the padding of its basis.
    struct Placement {
        float basis[9];
        float origin[4];
    };

private:
    struct Known {
        const btCollisionObject* object = nullptr;   // none: free for the next object that comes
        uint64_t id = 0;
        float invMass = 0.0f;
        int flags = 0;
        uint32_t layers = 0;
        uint32_t slot = 0;
        uint32_t shapesAt = 0;        // its shapes and their poses within it, in m_shapes and m_childPoses
        uint32_t shapeCount = 0;
        uint64_t seenAt = 0;          // the step that last found it in the world
        Placement pose{};
    };
    struct KnownJoint {
        const btTypedConstraint* constraint;
        uint32_t slot;
        int64_t bodyA;
        int64_t bodyB;
    };

    uint32_t EntryOf(const btCollisionObject& object, size_t place) const;
    bool Changed(const Known& known, const btCollisionObject& object) const;
    uint32_t Define(const btCollisionObject& object, PhysicsLog::Step& step);
    void Forget(uint32_t entry);
    void CompactShapes();
    const KnownJoint* JointBefore(const btTypedConstraint& constraint, size_t place) const;
    void NoteJoints(const btDiscreteDynamicsWorld& world, PhysicsLog::Step& step);

    PhysicsLog& m_log;
    std::vector<Known> m_known;                   // each object's entry stays where it was first put
    std::vector<uint32_t> m_free;
    std::vector<uint32_t> m_order;                // the entry of each place in the world's array, as of the last step
    std::vector<uint32_t> m_nextOrder;            // kept for its room
    std::unordered_map<const btCollisionObject*, uint32_t> m_entryOf;   // for an object found elsewhere
    std::vector<const btCollisionShape*> m_shapes;
    std::vector<Placement> m_childPoses;          // a compound's children's; unused for a lone shape
    size_t m_shapesFreed = 0;                     // of m_shapes, the places of forgotten objects
    std::vector<KnownJoint> m_joints;             // in the order of the world's constraints, as of the last step
    std::vector<KnownJoint> m_nextJoints;         // kept for its room
    std::vector<bool> m_jointKept;                // of m_joints, the ones still there this step
    std::unordered_map<const btTypedConstraint*, uint32_t> m_jointAt;   // m_joints' places, when they moved
    uint64_t m_steps = 0;
    uint32_t m_nextSlot = 0;
    uint32_t m_nextJoint = 0;
    double m_ms = 0.0;
};
