#include "engine/physics/bullet/bullet_contacts.h"

#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/bullet/bullet_state.h"

void ContactTracker::Gather(btCollisionDispatcher& dispatcher) {
    std::map<Key, Touch> now;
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
            const bool swap = shape0->collider->InstanceId() > shape1->collider->InstanceId();
            if (swap) {
                std::swap(shape0, shape1);
                normal = -normal;
            }
            Touch& touch = now[{shape0->collider->InstanceId(), shape1->collider->InstanceId()}];
            if (!touch.a) {
                touch.a = shape0->collider;
                touch.b = shape1->collider;
                touch.bodyA = shape0->owner->Owner();
                touch.bodyB = shape1->owner->Owner();
                touch.trigger = shape0->collider->IsTrigger() || shape1->collider->IsTrigger();
            }
            const Vec3 where = (FromBt(point.getPositionWorldOnA()) + FromBt(point.getPositionWorldOnB())) * 0.5f;
            touch.contacts.push_back({where, normal, point.getDistance()});
            touch.impulse += normal * point.getAppliedImpulse();
        }
    }
    for (auto& [key, touch] : now) {
        const bool known = m_touching.contains(key);
        if (touch.trigger) {
            if (!known) m_pending.push_back({Kind::TriggerEnter, touch});
        } else {
            m_pending.push_back({known ? Kind::Stay : Kind::Enter, touch});
        }
    }
    for (auto& [key, touch] : m_touching) {
        if (now.contains(key)) continue;
        Touch ended = touch;
        ended.contacts.clear();
        ended.impulse = Vec3(0.0f);
        m_pending.push_back({touch.trigger ? Kind::TriggerExit : Kind::Exit, std::move(ended)});
    }
    m_touching = std::move(now);
}

void ContactTracker::Forget(const Collider& collider) {
    const uint64_t id = collider.InstanceId();
    std::erase_if(m_touching, [id](const auto& entry) { return entry.first.first == id || entry.first.second == id; });
}

void ContactTracker::Dispatch() {
    std::vector<Event> events = std::move(m_pending);
    m_pending.clear();
    for (const Event& event : events) {
        Collider* a = event.touch.a.Get();
        Collider* b = event.touch.b.Get();
        if (!a || !b) continue;
        RigidBody* bodyA = event.touch.bodyA.Get();
        RigidBody* bodyB = event.touch.bodyB.Get();
        Deliver(event.kind, *a, bodyA, *b, bodyB, event.touch, false);
        Deliver(event.kind, *b, bodyB, *a, bodyA, event.touch, true);
    }
}

void ContactTracker::Deliver(Kind kind, Collider& self, RigidBody* selfBody, Collider& other, RigidBody* otherBody,
                             const Touch& touch, bool asB) {
    Collision collision;
    if (kind == Kind::Enter || kind == Kind::Stay || kind == Kind::Exit) {
        collision.collider = &other;
        collision.rigidbody = otherBody;
        collision.contacts = touch.contacts;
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
