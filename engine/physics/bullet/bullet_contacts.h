// ContactTracker: turns the manifolds Bullet leaves after a step into begin / stay / end contacts
// and trigger enter / exit between pairs of colliders, and delivers them afterwards to every
// component of both parties' objects (and of the rigid body's object, for a compound's child).
// Pairs are keyed by the colliders' instance ids, so events come in the same order every run.
// A collider that leaves the world drops its pairs without an end event.
#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/physics/physics_types.h"
#include "engine/scene/ref.h"

class btCollisionDispatcher;

class ContactTracker {
public:
    void Gather(btCollisionDispatcher& dispatcher);   // right after a step
    void Dispatch();                                 // after the step, outside Bullet
    void Forget(const Collider& collider);

private:
    struct Touch {
        Ref<Collider> a;     // the collider with the lower instance id
        Ref<Collider> b;
        Ref<RigidBody> bodyA;   // the bodies they belonged to in that step, or none
        Ref<RigidBody> bodyB;
        bool trigger = false;
        std::vector<ContactPoint> contacts;   // normals as seen by a
        Vec3 impulse{0.0f};                   // on a
    };
    enum class Kind { Enter, Stay, Exit, TriggerEnter, TriggerExit };
    struct Event {
        Kind kind;
        Touch touch;
    };
    using Key = std::pair<uint64_t, uint64_t>;

    static void Deliver(Kind kind, Collider& self, RigidBody* selfBody, Collider& other, RigidBody* otherBody,
                        const Touch& touch, bool asB);

    std::map<Key, Touch> m_touching;
    std::vector<Event> m_pending;
};
