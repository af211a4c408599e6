// ContactTracker: turns the manifolds Bullet leaves after a step into begin / stay / end contacts
// and trigger enter / exit between pairs of colliders, and delivers them afterwards to every
// component of both parties' objects (and of the rigid body's object, for a compound's child).
// Pairs are keyed by the colliders' instance ids, so events come in the same order every run.
// A collider that leaves the world drops its pairs without an end event. The points of a step
// are grouped by pair in reused arrays from what names their pair alone; their positions,
// normals and impulses are read only for the pairs whose event is made (a new pair, or any pair
// while a stay listener exists), as nearly every pair goes on from the step before unheard.
// Only the runs of those pairs are sorted; the others are found among the pairs before by a hash.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/physics_types.h"
#include "engine/scene/ref.h"

class btCollisionDispatcher;
class btPersistentManifold;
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
    enum class Kind { Enter, Stay, Exit, TriggerEnter, TriggerExit };
    struct Event {
        Kind kind;
        Pair pair;
        uint32_t contactsBegin;   // [begin, end) in m_contacts; normals as seen by a
        uint32_t contactsEnd;
        Vec3 impulse;             // on a
    };
    // Points next to one another in one manifold of one pair, Bullet's order kept: the
    // manifold's points [begin, end). Its shapes are put in the pair's order, lower id first.
    struct Run {
        Key key;
        const ShapeRecord* first;
        const ShapeRecord* second;
        const btPersistentManifold* manifold;
        uint16_t begin;
        uint16_t end;
        bool swapped;       // the manifold's body 0 holds the pair's second collider
    };

    struct Touching {
        Key key;
        Pair pair;               // as of the last step it was touching
        uint64_t seenAt = 0;     // the last gather that found it
    };
    struct Heard {               // a run whose pair makes an event this step
        uint32_t run;            // its index in m_runs, which is Bullet's order
        bool known;
    };

    Touching* Find(const Key& key);   // among the pairs before
    void Reindex();                    // after the pairs before changed
    bool Forgotten(const Key& key) const;
    void AddRun(const btPersistentManifold& manifold, const ShapeRecord* shape0, const ShapeRecord* shape1, int begin,
                int end, bool joinable);
    static Pair PairOf(const Run& run);
    static void Renew(Pair& pair, const Run& run);
    void AddContacts(const Heard* first, const Heard* last, Event& event);
    static void Deliver(const Event& event, const ContactPoint* contacts, Collider& self, RigidBody* selfBody,
                        Collider& other, RigidBody* otherBody, bool asB, Collision& collision);

    std::vector<Touching> m_touching;               // by key
    std::vector<uint32_t> m_slots;                  // m_touching's places + 1 by a hash of the key, 0 if free
    unsigned m_slotShift = 64;
    uint64_t m_gathers = 0;
    std::vector<uint64_t> m_forgotten;              // colliders that left since the last gather
    std::vector<Run> m_runs;                        // kept for its room
    std::vector<Heard> m_heard;                     // likewise
    std::vector<Touching> m_began;                  // likewise
    std::vector<Touching> m_now;                    // likewise
    std::vector<Event> m_pending;
    std::vector<ContactPoint> m_contacts;           // of the pending events
    std::vector<Event> m_delivering;                // the events being dispatched, and their points
    std::vector<ContactPoint> m_deliveringContacts;
};
