#include "engine/physics/bullet/bullet_contacts.h"

#include <algorithm>

#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/bullet/bullet_state.h"

// Points [begin, end) of the manifold, of the pair of these shapes. Points one by one go on the
// run before when that is of the same pair and manifold and ends where they begin.
inline void ContactTracker::AddRun(const btPersistentManifold& manifold, const ShapeRecord* shape0,
                                   const ShapeRecord* shape1, int begin, int end, bool joinable) {
    if (!shape0 || !shape1) return;
    const uint64_t id0 = shape0->collider->InstanceId();
    const uint64_t id1 = shape1->collider->InstanceId();
    const bool swapped = id0 > id1;
    const Key key = swapped ? Key{id1, id0} : Key{id0, id1};
    if (joinable && !m_runs.empty()) {
        Run& last = m_runs.back();
        if (last.manifold == &manifold && last.end == begin && last.key == key && last.swapped == swapped) {
            last.end = static_cast<uint16_t>(end);
            return;
        }
    }
    m_runs.push_back({key, swapped ? shape1 : shape0, swapped ? shape0 : shape1, &manifold, static_cast<uint16_t>(begin),
                      static_cast<uint16_t>(end), swapped});
}

void ContactTracker::Gather(btCollisionDispatcher& dispatcher) {
    m_runs.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const int count = manifold->getNumContacts();
        if (count == 0) continue;
        const BodyRecord* body0 = RecordOf(manifold->getBody0());
        const BodyRecord* body1 = RecordOf(manifold->getBody1());
        if (!body0 || !body1) continue;
        // Bodies of one collider each (a fallen figure's parts, a castle's bricks, the ground) are
        // the one pair whatever their points say: the points need not be read from memory.
        if (body0->children.size() <= 1 && body1->children.size() <= 1) {
            AddRun(*manifold, body0->ChildAt(0), body1->ChildAt(0), 0, count, false);
            continue;
        }
        // A manifold mostly holds the points of one pair of children: one run, looked up once.
        const int index0 = manifold->getContactPoint(0).m_index0;
        const int index1 = manifold->getContactPoint(0).m_index1;
        int same = 1;
        while (same < count && manifold->getContactPoint(same).m_index0 == index0 &&
               manifold->getContactPoint(same).m_index1 == index1) {
            ++same;
        }
        if (same == count) {
            AddRun(*manifold, body0->ChildAt(index0), body1->ChildAt(index1), 0, count, false);   // a manifold of its own
            continue;
        }
        for (int p = 0; p < count; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            AddRun(*manifold, body0->ChildAt(point.m_index0), body1->ChildAt(point.m_index1), p, p + 1, p > 0);
        }
    }
    ++m_gathers;
    std::sort(m_forgotten.begin(), m_forgotten.end());
    // Most contacts go on from step to step; their stay events are made only if anyone listens.
    // A pair's first run in Bullet's order names its bodies, as they are now.
    const bool stayHeard = Component::CollisionStayListeners() > 0;
    m_heard.clear();
    size_t seen = 0;
    for (uint32_t i = 0; i < m_runs.size(); ++i) {
        const Run& run = m_runs[i];
        Touching* old = Find(run.key);
        const bool known = old && !Forgotten(run.key);
        if (!known) {
            m_heard.push_back({i, false});
            continue;
        }
        if (old->seenAt != m_gathers) {
            old->seenAt = m_gathers;
            Renew(old->pair, run);
            ++seen;
        }
        if (stayHeard && !old->pair.trigger) m_heard.push_back({i, true});
    }
    // The pairs heard, in the order of their keys; a pair's points in the order Bullet gave them.
    std::sort(m_heard.begin(), m_heard.end(), [this](const Heard& x, const Heard& y) {
        const Key& a = m_runs[x.run].key;
        const Key& b = m_runs[y.run].key;
        return a != b ? a < b : x.run < y.run;
    });
    m_began.clear();
    for (size_t h = 0; h < m_heard.size();) {
        const Run& head = m_runs[m_heard[h].run];
        size_t last = h + 1;   // the pair's runs are h to last
        while (last < m_heard.size() && m_runs[m_heard[last].run].key == head.key) ++last;
        const Pair pair = PairOf(head);
        const bool known = m_heard[h].known;
        if (!known) m_began.push_back({head.key, pair, m_gathers});
        const Kind kind = pair.trigger ? Kind::TriggerEnter : (known ? Kind::Stay : Kind::Enter);
        const auto at = static_cast<uint32_t>(m_contacts.size());
        Event& event = m_pending.emplace_back(Event{kind, pair, at, at, Vec3(0.0f)});
        if (!pair.trigger) AddContacts(&m_heard[h], m_heard.data() + last, event);   // a trigger's carry none
        h = last;
    }
    for (const Touching& entry : m_touching) {
        if (entry.seenAt == m_gathers || Forgotten(entry.key)) continue;
        const auto at = static_cast<uint32_t>(m_contacts.size());
        m_pending.push_back({entry.pair.trigger ? Kind::TriggerExit : Kind::Exit, entry.pair, at, at, Vec3(0.0f)});
    }
    // Pairs began or ended: the ones going on and the new ones are merged in the order of keys.
    if (!m_began.empty() || seen != m_touching.size()) {
        m_now.clear();
        auto began = m_began.begin();
        for (const Touching& entry : m_touching) {
            if (entry.seenAt != m_gathers) continue;
            for (; began != m_began.end() && began->key < entry.key; ++began) m_now.push_back(*began);
            m_now.push_back(entry);
        }
        m_now.insert(m_now.end(), began, m_began.end());
        std::swap(m_touching, m_now);
        Reindex();
    }
    m_forgotten.clear();
}

// The same key names the same two colliders; which bodies hold them, and whether either is a
// trigger, may have changed since.
void ContactTracker::Renew(Pair& pair, const Run& run) {
    pair.bodyA = run.first->owner->Owner();
    pair.bodyB = run.second->owner->Owner();
    pair.trigger = run.first->collider->IsTrigger() || run.second->collider->IsTrigger();
}

ContactTracker::Pair ContactTracker::PairOf(const Run& run) {
    return Pair{run.first->collider, run.second->collider, run.first->owner->Owner(), run.second->owner->Owner(),
                run.first->collider->IsTrigger() || run.second->collider->IsTrigger()};
}

// The points of one pair's runs, as the event carries them: Bullet's normal points from body 1
// towards body 0, and is turned for a pair whose first collider is in body 1.
void ContactTracker::AddContacts(const Heard* first, const Heard* last, Event& event) {
    for (const Heard* heard = first; heard != last; ++heard) {
        const Run& run = m_runs[heard->run];
        for (int p = run.begin; p < run.end; ++p) {
            const btManifoldPoint& point = run.manifold->getContactPoint(p);
            Vec3 normal = FromBt(point.m_normalWorldOnB);
            if (run.swapped) normal = -normal;
            const Vec3 where = (FromBt(point.getPositionWorldOnA()) + FromBt(point.getPositionWorldOnB())) * 0.5f;
            m_contacts.push_back({where, normal, point.getDistance()});
            event.impulse += normal * point.getAppliedImpulse();
        }
    }
    event.contactsEnd = static_cast<uint32_t>(m_contacts.size());
}

namespace {

uint64_t HashOf(const std::pair<uint64_t, uint64_t>& key) {
    return (key.first * 0x9E3779B97F4A7C15ull) ^ (key.second * 0xC2B2AE3D27D4EB4Full);
}

}  // namespace

ContactTracker::Touching* ContactTracker::Find(const Key& key) {
    if (m_slots.empty()) return nullptr;
    const size_t mask = m_slots.size() - 1;
    for (size_t at = static_cast<size_t>(HashOf(key) >> m_slotShift);; at = (at + 1) & mask) {
        const uint32_t slot = m_slots[at];
        if (slot == 0) return nullptr;
        if (m_touching[slot - 1].key == key) return &m_touching[slot - 1];
    }
}

// At most half the slots are taken, so that a search ends soon at an empty one.
void ContactTracker::Reindex() {
    unsigned bits = 4;
    while ((size_t{1} << bits) < 2 * m_touching.size()) ++bits;
    m_slotShift = 64 - bits;
    m_slots.assign(size_t{1} << bits, 0);
    const size_t mask = m_slots.size() - 1;
    for (size_t i = 0; i < m_touching.size(); ++i) {
        size_t at = static_cast<size_t>(HashOf(m_touching[i].key) >> m_slotShift);
        while (m_slots[at] != 0) at = (at + 1) & mask;
        m_slots[at] = static_cast<uint32_t>(i + 1);
    }
}

bool ContactTracker::Forgotten(const Key& key) const {
    if (m_forgotten.empty()) return false;
    return std::binary_search(m_forgotten.begin(), m_forgotten.end(), key.first) ||
           std::binary_search(m_forgotten.begin(), m_forgotten.end(), key.second);
}

// A collider leaving drops its pairs at the next gather: looking through every pair for each
// of the thousands of colliders a stage's end removes would take far longer than the frame.
void ContactTracker::Forget(const Collider& collider) { m_forgotten.push_back(collider.InstanceId()); }

void ContactTracker::Dispatch() {
    // The buffers change hands rather than being copied, and keep their room for the next step.
    std::swap(m_delivering, m_pending);
    std::swap(m_deliveringContacts, m_contacts);
    Collision collision;   // one for all the calls, so its contact list keeps its room
    for (const Event& event : m_delivering) {
        Collider* a = event.pair.a.Get();
        Collider* b = event.pair.b.Get();
        if (!a || !b) continue;
        RigidBody* bodyA = event.pair.bodyA.Get();
        RigidBody* bodyB = event.pair.bodyB.Get();
        Deliver(event, m_deliveringContacts.data(), *a, bodyA, *b, bodyB, false, collision);
        Deliver(event, m_deliveringContacts.data(), *b, bodyB, *a, bodyA, true, collision);
    }
    m_delivering.clear();
    m_deliveringContacts.clear();
}

void ContactTracker::Deliver(const Event& event, const ContactPoint* contacts, Collider& self, RigidBody* selfBody,
                             Collider& other, RigidBody* otherBody, bool asB, Collision& collision) {
    const Kind kind = event.kind;
    if (kind == Kind::Enter || kind == Kind::Stay || kind == Kind::Exit) {
        collision.collider = &other;
        collision.rigidbody = otherBody;
        collision.contacts.assign(contacts + event.contactsBegin, contacts + event.contactsEnd);
        collision.impulse = asB ? -event.impulse : event.impulse;
        if (asB) {
            for (ContactPoint& contact : collision.contacts) contact.normal = -contact.normal;
        }
    }
    GameObject* targets[2] = {&self.GetGameObject(), nullptr};
    if (selfBody && &selfBody->GetGameObject() != targets[0]) targets[1] = &selfBody->GetGameObject();
    for (GameObject* target : targets) {
        if (!target) continue;
        // By index: a handler may add components to the object it was called on.
        for (size_t i = 0; i < target->Components().size(); ++i) {
            Component* component = target->Components()[i].get();
            if (component->IsBeingDestroyed() || !target->ActiveInHierarchy()) continue;
            switch (kind) {
                case Kind::Enter: component->OnCollisionEnter(collision); break;
                case Kind::Stay: component->OnCollisionStay(collision); break;
                case Kind::Exit: component->OnCollisionExit(collision); break;
                case Kind::TriggerEnter: component->OnTriggerEnter(other); break;
                case Kind::TriggerExit: component->OnTriggerExit(other); break;
            }
        }
    }
}
