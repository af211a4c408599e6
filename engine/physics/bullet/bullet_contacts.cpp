#include "engine/physics/bullet/bullet_contacts.h"

#include <algorithm>

#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/bullet/bullet_state.h"

void ContactTracker::Gather(btCollisionDispatcher& dispatcher) {
    m_points.clear();
    m_runs.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const int count = manifold->getNumContacts();
        if (count == 0) continue;
        const BodyRecord* body0 = RecordOf(manifold->getBody0());
        const BodyRecord* body1 = RecordOf(manifold->getBody1());
        if (!body0 || !body1) continue;
        for (int p = 0; p < count; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            const ShapeRecord* shape0 = body0->ChildAt(point.m_index0);
            const ShapeRecord* shape1 = body1->ChildAt(point.m_index1);
            if (!shape0 || !shape1) continue;
            // Bullet's normal points from body 1 towards body 0.
            Vec3 normal = FromBt(point.m_normalWorldOnB);
            if (shape0->collider->InstanceId() > shape1->collider->InstanceId()) {
                std::swap(shape0, shape1);
                normal = -normal;
            }
            const Vec3 where = (FromBt(point.getPositionWorldOnA()) + FromBt(point.getPositionWorldOnB())) * 0.5f;
            const Key key{shape0->collider->InstanceId(), shape1->collider->InstanceId()};
            const uint32_t index = static_cast<uint32_t>(m_points.size());
            m_points.push_back({shape0, shape1, {where, normal, point.getDistance()}, point.getAppliedImpulse()});
            if (m_runs.empty() || m_runs.back().key != key) {
                m_runs.push_back({key, index, index + 1});
            } else {
                m_runs.back().end = index + 1;
            }
        }
    }
    // A manifold's points mostly belong to one pair: the runs of them are sorted, not the points,
    // and a pair's points keep the order Bullet gave them.
    std::sort(m_runs.begin(), m_runs.end(),
              [](const Run& x, const Run& y) { return x.key != y.key ? x.key < y.key : x.begin < y.begin; });
    std::sort(m_forgotten.begin(), m_forgotten.end());
    const auto byKey = [](const std::pair<Key, Pair>& entry, const Key& key) { return entry.first < key; };
    // Most contacts go on from step to step; their stay events are made only if anyone listens.
    const bool stayHeard = Component::CollisionStayListeners() > 0;
    m_now.clear();
    for (size_t r = 0; r < m_runs.size();) {
        const Key key = m_runs[r].key;
        const Point& head = m_points[m_runs[r].begin];
        size_t last = r;   // the pair's runs are r to last
        size_t count = 0;
        for (; last < m_runs.size() && m_runs[last].key == key; ++last) count += m_runs[last].end - m_runs[last].begin;
        const Pair pair{head.first->collider, head.second->collider, head.first->owner->Owner(),
                        head.second->owner->Owner(), head.first->collider->IsTrigger() || head.second->collider->IsTrigger()};
        const auto old = std::lower_bound(m_touching.begin(), m_touching.end(), key, byKey);
        const bool known = old != m_touching.end() && old->first == key && !Forgotten(key);
        m_now.emplace_back(key, pair);
        const bool heard = pair.trigger ? !known : (!known || stayHeard);
        const size_t first = r;
        r = last;
        if (!heard) continue;
        Touch touch{pair, {}, Vec3(0.0f)};
        touch.contacts.reserve(count);
        for (size_t run = first; run < last; ++run) {
            for (uint32_t i = m_runs[run].begin; i < m_runs[run].end; ++i) {
                touch.contacts.push_back(m_points[i].contact);
                touch.impulse += m_points[i].contact.normal * m_points[i].impulse;
            }
        }
        const Kind kind = pair.trigger ? Kind::TriggerEnter : (known ? Kind::Stay : Kind::Enter);
        m_pending.push_back({kind, std::move(touch)});
    }
    for (const auto& [key, pair] : m_touching) {
        const auto still = std::lower_bound(m_now.begin(), m_now.end(), key, byKey);
        if ((still != m_now.end() && still->first == key) || Forgotten(key)) continue;
        m_pending.push_back({pair.trigger ? Kind::TriggerExit : Kind::Exit, Touch{pair, {}, Vec3(0.0f)}});
    }
    std::swap(m_touching, m_now);
    m_forgotten.clear();
}

bool ContactTracker::Forgotten(const Key& key) const {
    return std::binary_search(m_forgotten.begin(), m_forgotten.end(), key.first) ||
           std::binary_search(m_forgotten.begin(), m_forgotten.end(), key.second);
}

// A collider leaving drops its pairs at the next gather: looking through every pair for each
// of the thousands of colliders a stage's end removes would take far longer than the frame.
void ContactTracker::Forget(const Collider& collider) { m_forgotten.push_back(collider.InstanceId()); }

void ContactTracker::Dispatch() {
    std::vector<Event> events = std::move(m_pending);
    m_pending.clear();
    Collision collision;   // one for all the calls, so its contact list keeps its room
    for (const Event& event : events) {
        Collider* a = event.touch.pair.a.Get();
        Collider* b = event.touch.pair.b.Get();
        if (!a || !b) continue;
        RigidBody* bodyA = event.touch.pair.bodyA.Get();
        RigidBody* bodyB = event.touch.pair.bodyB.Get();
        Deliver(event.kind, *a, bodyA, *b, bodyB, event.touch, false, collision);
        Deliver(event.kind, *b, bodyB, *a, bodyA, event.touch, true, collision);
    }
}

void ContactTracker::Deliver(Kind kind, Collider& self, RigidBody* selfBody, Collider& other, RigidBody* otherBody,
                             const Touch& touch, bool asB, Collision& collision) {
    if (kind == Kind::Enter || kind == Kind::Stay || kind == Kind::Exit) {
        collision.collider = &other;
        collision.rigidbody = otherBody;
        collision.contacts.assign(touch.contacts.begin(), touch.contacts.end());
        collision.impulse = asB ? -touch.impulse : touch.impulse;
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
