// ContactTracker: turns the manifolds Bullet leaves after a step into begin / stay / end contacts
// and trigger enter / exit between pairs of colliders, and delivers them afterwards to every
// component of both parties' objects (and of the rigid body's object, for a compound's child).
// Pairs are keyed by the colliders' instance ids, so events come in the same order every run.
// A collider that leaves the world drops its pairs without an end event. The points of a step
// are grouped by pair in reused arrays, not gathered into a tree of pairs each step.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/physics_types.h"
#include "engine/scene/ref.h"

class btCollisionDispatcher;
struct ShapeRecord;

class ContactTracker {
public:
    void Gather(btCollisionDispatcher& dispatcher);   // right after a step
    void Dispatch();                                 // after the step, outside Bullet
    void Forget(const Collider& collider);           // its pairs go at the next gather

private:
    using Key = std::pair<uint64_t, uint64_t>;
    struct Pair {
        Ref<Collider> a;     // the collider with the lower instance id
        Ref<Collider> b;
        Ref<RigidBody> bodyA;   // the bodies they belonged to in that step, or none
        Ref<RigidBody> bodyB;
        bool trigger = false;
    };
    struct Touch {
        Pair pair;
        std::vector<ContactPoint> contacts;   // normals as seen by a
        Vec3 impulse{0.0f};                   // on a
    };
    enum class Kind { Enter, Stay, Exit, TriggerEnter, TriggerExit };
    struct Event {
        Kind kind;
        Touch touch;
    };
    // One contact point of a step, before the points are grouped by pair.
    struct Point {
        const ShapeRecord* first;
        const ShapeRecord* second;
        ContactPoint contact;
        float impulse;
    };
    // Points next to one another of one pair, as a manifold gives them: [begin, end) in m_points.
    struct Run {
        Key key;
        uint32_t begin;
        uint32_t end;
    };

    bool Forgotten(const Key& key) const;
    static void Deliver(Kind kind, Collider& self, RigidBody* selfBody, Collider& other, RigidBody* otherBody,
                        const Touch& touch, bool asB, Collision& collision);

    std::vector<std::pair<Key, Pair>> m_touching;   // by key
    std::vector<uint64_t> m_forgotten;              // colliders that left since the last gather
    std::vector<Point> m_points;                    // kept for its room
    std::vector<Run> m_runs;                        // likewise
    std::vector<std::pair<Key, Pair>> m_now;        // likewise
    std::vector<Event> m_pending;
};
