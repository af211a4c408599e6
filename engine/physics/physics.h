// Physics: the static face of the physics world for gameplay code (ray casts, the penetration
// test, gravity) and the layer collision matrix. The queries act on the world the app created;
// with none, they log an error once and report nothing.
#pragma once
#include <cstdint>
#include <limits>

#include "engine/physics/physics_types.h"
#include "engine/scene/tags_layers.h"

namespace Physics {

constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

// The closest collider struck along the ray within maxDistance on the given layers (triggers
// included). direction need not be unit length; a zero direction or distance strikes nothing.
// Every ray cast so far, for the battle benchmark's rays-per-frame figure.
uint64_t RaycastCount();

bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
             float maxDistance = INFINITE_DISTANCE, uint32_t layerMask = Layers::ALL);
bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = INFINITE_DISTANCE,
             uint32_t layerMask = Layers::ALL);

// Whether the bounds the world keeps of anything on the given layers reach into the box from min
// to max. They are loose (a margin round every shape, stretched along a moving body's way), so a
// yes says only that something may be near; a no says that no ray within the box can strike
// anything on those layers, and costs far less than the rays.
bool AnyBoundsInBox(const Vec3& min, const Vec3& max, uint32_t layerMask);

// Whether the two colliders, posed as given (their own centres and scales still apply), overlap.
// If so, moving a by direction * distance separates them by the shortest way.
bool ComputePenetration(const Collider& a, const Vec3& positionA, const Quat& rotationA, const Collider& b,
                        const Vec3& positionB, const Quat& rotationB, Vec3& direction, float& distance);

Vec3 Gravity();
void SetGravity(const Vec3& gravity);

// The layer collision matrix: which layers touch each other (all of them, to begin with). It is
// symmetric; a change applies to pairs that meet from then on.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);
uint32_t CollisionMask(int layer);     // the layers that touch this one
void ResetLayerCollisions();
uint64_t LayerCollisionChangeCount();   // bumped by every change of the matrix

}  // namespace Physics
