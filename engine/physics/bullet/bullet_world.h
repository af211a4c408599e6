// BulletPhysicsWorld: the physics world over Bullet (btDiscreteDynamicsWorld). The app makes one
// and adds it to the Application as an engine system; from then on the components register with
// it and the Physics facade queries it. Bullet's types stay inside the backend's .cpp files.
//
// A frame's fixed step runs: sync gameplay's transform changes in (a teleport for dynamic bodies,
// a move for kinematic ones), step Bullet, write the dynamic bodies' poses back, gather contacts;
// then DispatchPhysicsEvents delivers them, never while Bullet is stepping.
#pragma once
#include <memory>

#include "engine/physics/bullet/physics_log.h"
#include "engine/physics/physics_world.h"

class BulletPhysicsWorld final : public PhysicsWorld {
public:
    BulletPhysicsWorld();
    ~BulletPhysicsWorld() override;

    void StepPhysics(float fixedStep) override;
    void DispatchPhysicsEvents() override;

    void Register(RigidBody& body) override;
    void Unregister(RigidBody& body) override;
    void Register(Collider& collider) override;
    void Unregister(Collider& collider) override;
    void Register(Joint& joint) override;
    void Unregister(Joint& joint) override;

    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                 uint32_t layerMask) override;
    bool AnyBoundsInBox(const Vec3& min, const Vec3& max, uint32_t layerMask) override;
    bool ComputePenetration(const Collider& a, const Vec3& positionA, const Quat& rotationA, const Collider& b,
                            const Vec3& positionB, const Quat& rotationB, Vec3& direction,
                            float& distance) override;

    Vec3 Gravity() const override;
    void SetGravity(const Vec3& gravity) override;

    // From now on every step, ray and box query is noted in the log (bench/'s bare replay); null stops.
    void Record(PhysicsLog* log);
    double RecordingMs() const;   // spent noting the steps since Record began

    struct State;

private:
    std::unique_ptr<State> m_state;
};
