// PhysicsWorld: the interface of the physics backend, an engine system that steps the simulation
// and dispatches its contacts in the frame. Components register themselves while they are live;
// gameplay never talks to the world directly but through the components and the Physics facade
// (physics.h), which reach the world the app created. One world is current at a time.
//
// The links are what the backend keeps per component; a component calls them while registered
// and falls back to its own stored settings otherwise.
#pragma once
#include <cstdint>

#include "engine/physics/physics_types.h"
#include "engine/scene/engine_system.h"

class Collider;
class Joint;
class RigidBody;

class BodyLink {
public:
    virtual ~BodyLink() = default;
    virtual void SettingsChanged() = 0;    // mass, kinematic, gravity, drag or centre of mass
    virtual Vec3 Velocity() const = 0;
    virtual void SetVelocity(const Vec3& velocity) = 0;
    virtual Vec3 AngularVelocity() const = 0;
    virtual void SetAngularVelocity(const Vec3& angularVelocity) = 0;
    virtual Vec3 CenterOfMass() const = 0;
    virtual void AddForce(const Vec3& force, ForceMode mode) = 0;
    virtual void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) = 0;
    virtual void AddTorque(const Vec3& torque, ForceMode mode) = 0;
    virtual void MovePosition(const Vec3& position) = 0;
    virtual void MoveRotation(const Quat& rotation) = 0;
    virtual bool IsSleeping() const = 0;
    virtual void WakeUp() = 0;
};

class ColliderLink {
public:
    virtual ~ColliderLink() = default;
    virtual void ShapeChanged() = 0;       // size, centre or trigger switch
    virtual void MaterialChanged() = 0;    // the shape itself stays as it is
    virtual Bounds WorldBounds() const = 0;
    virtual RigidBody* AttachedBody() const = 0;
};

class JointLink {
public:
    virtual ~JointLink() = default;
    virtual void SettingsChanged() = 0;
};

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    static PhysicsWorld* Current();

    virtual void Register(RigidBody& body) = 0;
    virtual void Unregister(RigidBody& body) = 0;
    virtual void Register(Collider& collider) = 0;
    virtual void Unregister(Collider& collider) = 0;
    virtual void Register(Joint& joint) = 0;
    virtual void Unregister(Joint& joint) = 0;

    // direction need not be unit length; a ray of length 0 strikes nothing.
    virtual bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                         uint32_t layerMask) = 0;
    virtual bool AnyBoundsInBox(const Vec3& min, const Vec3& max, uint32_t layerMask) = 0;
    virtual bool ComputePenetration(const Collider& a, const Vec3& positionA, const Quat& rotationA,
                                    const Collider& b, const Vec3& positionB, const Quat& rotationB,
                                    Vec3& direction, float& distance) = 0;

    virtual Vec3 Gravity() const = 0;
    virtual void SetGravity(const Vec3& gravity) = 0;

protected:
    static void SetLink(RigidBody& body, BodyLink* link);
    static void SetLink(Collider& collider, ColliderLink* link);
    static void SetLink(Joint& joint, JointLink* link);

private:
    PhysicsWorld* m_previous;
};
