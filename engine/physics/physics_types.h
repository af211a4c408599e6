// Physics values that gameplay and the backend share: how a force is applied, an axis-aligned
// box, what a ray struck, a surface's material and what a contact reports. None holds a backend
// type, so gameplay code can use them freely.
#pragma once
#include <vector>

#include "engine/base/bounds.h"
#include "engine/base/math.h"
#include "engine/scene/ref.h"

class Collider;
class RigidBody;
class GameObject;
class Transform;

enum class ForceMode {
    Force,            // newtons over the coming step, scaled by the body's mass
    Acceleration,     // like Force, but the same change for any mass
    Impulse,          // an instant kick, scaled by the mass
    VelocityChange,   // an instant kick, the same for any mass
};

// Friction 0 is ice; bounciness 0 keeps no energy, 1 bounces back at the speed it came in.
// Two touching surfaces use the average of their values.
struct PhysicsMaterial {
    float friction = 0.6f;
    float bounciness = 0.0f;
};

struct RaycastHit {
    Collider* collider = nullptr;   // the struck collider (a child of a compound body, if it is one)
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;

    RigidBody* Rigidbody() const;             // the body the collider belongs to, or null
    GameObject& GetGameObject() const;        // the struck collider's own object
    Transform& GetTransform() const;
};

struct ContactPoint {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};        // points from the other party towards the one receiving the event
    float separation = 0.0f;  // negative while they overlap
};

// What OnCollisionEnter/Stay/Exit receive: the other party of the contact. An exit carries no
// contact points.
struct Collision {
    Collider* collider = nullptr;     // the other party's collider
    RigidBody* rigidbody = nullptr;   // the other party's body, or null when it is static
    std::vector<ContactPoint> contacts;
    Vec3 impulse{0.0f};               // total impulse the solver applied this step

    // The other party's object: that of its rigid body when it has one, else the collider's.
    GameObject& GetGameObject() const;
    Transform& GetTransform() const;
};
