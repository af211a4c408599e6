// The per-component records of the Bullet backend: building a collider's shape into its body's
// compound, keeping the body's mass, centre and flags in step with its component, and the
// component calls (forces, velocities, moves) that go straight to Bullet.
#include <algorithm>
#include <cmath>

#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/bullet/bullet_state.h"
#include "engine/physics/physics.h"

// --- ShapeRecord --------------------------------------------------------------------------------

ShapeRecord::ShapeRecord(BulletPhysicsWorld::State& state, Collider& collider) : state(state), collider(&collider) {
    // Builds the shape but joins it to no body; AddChild sets the owner, and without one
    // TransformChanged has nothing to mark.
    Rebuild();
    collider.GetTransform().AddListener(*this);
}

ShapeRecord::~ShapeRecord() { collider->GetTransform().RemoveListener(*this); }

void ShapeRecord::TransformChanged() {
    if (owner) state.MarkDirty(*owner);
}

// A build yields a new Bullet shape, so the pointer back to this record has to be set on it again.
void ShapeRecord::Rebuild() {
    built = BuildShape(*collider);
    built.shape->setUserPointer(this);
}

// The order matters: a body's compound holds the shape by bare pointer, so the record is detached
// before Rebuild replaces the shape and placed again after.
void ShapeRecord::ShapeChanged() {
    state.Detach(*this);
    Rebuild();
    state.Place(*this);
}

void ShapeRecord::Rehome() {
    // The scale is built into the shape, so another scale needs a rebuild. ShapeChanged detaches
    // and places by itself, hence the return.
    if (collider->GetTransform().LossyScale() != built.scale) {
        ShapeChanged();
        return;
    }
    state.Detach(*this);
    state.Place(*this);
}

Bounds ShapeRecord::WorldBounds() const {
    state.SyncIfMoved();   // a scale change rebuilds the shape
    btVector3 low, high;
    built.shape->getAabb(ShapeWorldPose(*collider, built.offset), low, high);
    // Bounds takes the centre and the half size: corners (1, 0, 0) and (3, 4, 6) give centre (2,
    // 2, 3) and half size (1, 2, 3).
    return Bounds{FromBt((low + high) * 0.5f), FromBt((high - low) * 0.5f)};
}

RigidBody* ShapeRecord::AttachedBody() const {
    state.SyncIfMoved();   // a reparented collider changes bodies
    return owner ? owner->Owner() : nullptr;
}

// --- BodyRecord ---------------------------------------------------------------------------------

BodyRecord::BodyRecord(BulletPhysicsWorld::State& state, RigidBody* body, Transform& transform, uint64_t id)
    : state(state), body(body), transform(&transform), id(id) {
    // With a component the record holds a rigid body whose compound can take many colliders;
    // without one it holds a plain collision object that carries a single shape. Later methods
    // tell the two apart by whether compound is set. The inertia given here is provisional, and
    // RefreshMassAndCenter works out the real one.
    if (body) {
        compound = std::make_unique<btCompoundShape>(true);
        motion = std::make_unique<btDefaultMotionState>();
        btRigidBody::btRigidBodyConstructionInfo info(body->Mass(), motion.get(), compound.get(), btVector3(1, 1, 1));
        object = std::make_unique<btRigidBody>(info);
    } else {
        object = std::make_unique<btCollisionObject>();
    }
    object->setUserPointer(this);
    // The flag has Bullet call the contact-added callback for this object's contacts. It is added
    // to the flags the constructor set, which must stay.
    object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    transform.AddListener(*this);
    state.MarkDirty(*this);
}

// The lists in the state hold bare pointers to this record, so it has to leave them, and the
// world, before its object is destroyed.
BodyRecord::~BodyRecord() {
    transform->RemoveListener(*this);
    if (dirty) std::erase(state.dirty, this);
    if (moveListed) std::erase(state.moves, this);
    RemoveFromWorld();
}

void BodyRecord::TransformChanged() { state.MarkDirty(*this); }

// In a compound, childIndex must equal Bullet's own index of the child, so it is taken from the
// list's size before the push. The identity pose is a placeholder until ChildPose sets the real
// one. A lone shape replaces whatever was there, has no index, and gives the object its own world
// pose.
void BodyRecord::AddChild(ShapeRecord& shape) {
    shape.owner = this;
    state.MarkDirty(*this);
    if (compound) {
        shape.childIndex = static_cast<int>(children.size());
        children.push_back(&shape);
        compound->addChildShape(btTransform::getIdentity(), shape.built.shape.get());
        state.ChildrenChanged(*this);
    } else {
        shape.childIndex = -1;
        children = {&shape};
        object->setCollisionShape(shape.built.shape.get());
        object->setWorldTransform(ShapeWorldPose(*shape.collider, shape.built.offset));
        int flags = object->getCollisionFlags();
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->setCollisionFlags(flags);
    }
    RefreshLayers();
    // Refreshes the box the broadphase holds, which would otherwise keep the old bounds until the
    // next update. An object outside the world has no such box.
    if (inWorld) state.world.updateSingleAabb(object.get());
}

void BodyRecord::RemoveChild(ShapeRecord& shape) {
    shape.owner = nullptr;
    if (!compound) {
        children.clear();
        return;
    }
    const int index = shape.childIndex;
    shape.childIndex = -1;
    if (index < 0 || index >= static_cast<int>(children.size())) return;
    // Bullet fills the gap with its last child; the list follows it.
    compound->removeChildShapeByIndex(index);
    // With A, B, C and D, removing B at index 1 puts D there in Bullet; D moves to place 1 of the
    // list and its childIndex goes from 3 to 1.
    children[static_cast<size_t>(index)] = children.back();
    children[static_cast<size_t>(index)]->childIndex = index;
    children.pop_back();
    state.ChildrenChanged(*this);
    RefreshLayers();
    if (inWorld) state.world.updateSingleAabb(object.get());
}

// Rebuilt from nothing, since a bit may be shared by several children and can't simply be cleared
// when one goes. A change of layers also makes BulletRecorder define the object anew.
void BodyRecord::RefreshLayers() {
    layers = 0;
    touches = 0;
    for (const ShapeRecord* shape : children) {
        const int layer = shape->collider->GetGameObject().Layer();
        layers |= Layers::MaskOf(layer);
        touches |= Physics::CollisionMask(layer);
    }
}

// Bullet puts a body's origin at its centre of mass, while the Transform's is the object's own. At
// position (10, 0, 0), unrotated, with com (0, 1, 0), the body stands at (10, 1, 0).
btTransform BodyRecord::BodyPoseFromTransform() const {
    const Quat rotation = transform->Rotation();
    return MakeBtTransform(transform->Position() + rotation * com, rotation);
}

BodyRecord::Frame BodyRecord::CurrentFrame() const {
    const Quat rotation = transform->Rotation();
    return Frame{rotation, transform->Position() + rotation * com, glm::inverse(rotation)};
}

// Turns the collider's world pose into one relative to the centre of mass: with the centre at (10,
// 1, 0), unrotated, a collider at (12, 1, 0) lands at (2, 0, 0). The last argument puts off the
// compound's bounds, which RefreshMassAndCenter recalculates once after all children.
void BodyRecord::ChildPose(ShapeRecord& shape, const Frame& frame) {
    const Transform& t = shape.collider->GetTransform();
    const Quat rotation = t.Rotation();
    const Vec3 position = t.Position() + rotation * shape.built.offset;
    compound->updateChildTransform(shape.childIndex,
                                   MakeBtTransform(frame.inverse * (position - frame.center), frame.inverse * rotation), false);
}

// The steps build on each other: the centre comes first, as the child poses are relative to it,
// then the bounds and the inertia, which are taken from the compound with those poses. The body's
// own pose follows last, since a new centre moves its origin.
void BodyRecord::RefreshMassAndCenter() {
    if (!compound) return;
    if (body->CenterOfMassOverride()) {
        com = *body->CenterOfMassOverride();
    } else {
        // The volume-weighted middle of the colliders, in the body object's rotated frame.
        Vec3 sum(0.0f);
        float volume = 0.0f;
        const Quat inverse = glm::inverse(transform->Rotation());
        const Vec3 origin = transform->Position();
        for (const ShapeRecord* shape : children) {
            btVector3 low, high;
            shape->built.shape->getAabb(btTransform::getIdentity(), low, high);
            const btVector3 size = high - low;
            // The volume is that of the shape's bounding box. The floor keeps a flat shape from
            // weighing nothing, so the division below never meets a zero sum while there are
            // children. Volumes 1 at x = 0 and 3 at x = 4 give a centre at x = 3.
            const float v = std::max(size.x() * size.y() * size.z(), 1e-9f);
            const Transform& t = shape->collider->GetTransform();
            sum += (inverse * (t.Position() + t.Rotation() * shape->built.offset - origin)) * v;
            volume += v;
        }
        com = volume > 0.0f ? sum / volume : Vec3(0.0f);
    }
    if (!children.empty()) {
        const Frame frame = CurrentFrame();
        for (ShapeRecord* shape : children) ChildPose(*shape, frame);
    }
    compound->recalculateLocalAabb();

    btRigidBody* rigid = Rigid();
    const bool kinematic = body->IsKinematic();
    const float mass = body->Mass();
    if (kinematic) {
        rigid->setMassProps(0.0f, btVector3(0, 0, 0));
        rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid->setActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        if (!children.empty()) compound->calculateLocalInertia(mass, inertia);
        // Written as a negation so that a NaN also ends up in the fallback. Mass 10 then gets an
        // inertia of 1 about each axis.
        if (!(inertia.x() > 1e-6f && inertia.y() > 1e-6f && inertia.z() > 1e-6f)) {
            inertia = btVector3(1, 1, 1) * (0.1f * mass);   // no colliders: a small ball
        }
        rigid->setMassProps(mass, inertia);
        rigid->setCollisionFlags(rigid->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet's setActivationState doesn't leave DISABLE_DEACTIVATION, so a body that was
        // kinematic has to be forced out of it, or it would never fall asleep again.
        if (rigid->getActivationState() == DISABLE_DEACTIVATION) rigid->forceActivationState(ACTIVE_TAG);
        rigid->activate(true);
    }
    rigid->updateInertiaTensor();
    if (body->UseGravity()) {
        rigid->setFlags(rigid->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid->setGravity(state.world.getGravity());
    } else {
        // Zero gravity alone isn't enough: adding a body to the world gives it the world's gravity
        // unless this flag is set.
        rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid->setGravity(btVector3(0, 0, 0));
    }
    // Bullet multiplies the velocity by (1 - damping) to the power of the time step, so this form
    // makes it decay as exp(-drag * t) whatever the step. Drag 0 gives damping 0; drag 1 gives
    // about 0.63, leaving some 37% of the speed after a second.
    rigid->setDamping(1.0f - std::exp(-body->Drag()), 1.0f - std::exp(-body->AngularDrag()));

    const btTransform pose = BodyPoseFromTransform();
    rigid->setWorldTransform(pose);
    rigid->setInterpolationWorldTransform(pose);
    motion->setWorldTransform(pose);
}

void BodyRecord::PlaceFromTransform() {
    if (!compound) {
        // Needs a child: an object without a compound takes its pose from its one shape.
        const ShapeRecord& shape = *children.front();
        object->setWorldTransform(ShapeWorldPose(*shape.collider, shape.built.offset));
        return;
    }
    const btTransform pose = BodyPoseFromTransform();
    btRigidBody* rigid = Rigid();
    motion->setWorldTransform(pose);
    rigid->setWorldTransform(pose);
    // A kinematic body keeps its old interpolation pose, because Bullet derives its velocity from
    // the way between that pose and the new one.
    if (!body->IsKinematic()) {
        rigid->setInterpolationWorldTransform(pose);
        rigid->activate(true);
    }
}

void BodyRecord::AddToWorld() {
    if (inWorld) return;
    if (compound) {
        // With all bits set in group and mask, Bullet's own filter shuts out no pair; the record's
        // layers and touches play no part in the insertion.
        state.world.addRigidBody(Rigid(), -1, -1);
    } else {
        state.world.addCollisionObject(object.get(), -1, -1);
    }
    inWorld = true;
}

void BodyRecord::RemoveFromWorld() {
    if (!inWorld) return;
    if (compound) {
        state.world.removeRigidBody(Rigid());
    } else {
        state.world.removeCollisionObject(object.get());
    }
    inWorld = false;
}

void BodyRecord::SettingsChanged() {
    // Has to be read before RefreshMassAndCenter, which sets the mass and the kinematic flag that
    // decide it.
    const bool wasStatic = Rigid()->isStaticOrKinematicObject();
    RefreshMassAndCenter();
    // The dynamics world sorts bodies into moving and not at insertion; a switch between the two
    // needs a fresh insertion, and pairs are filtered again either way.
    if (inWorld && wasStatic != Rigid()->isStaticOrKinematicObject()) {
        RemoveFromWorld();
        AddToWorld();
    } else if (inWorld) {
        state.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(object->getBroadphaseHandle(), &state.dispatcher);
    }
}

Vec3 BodyRecord::Velocity() const { return compound ? FromBt(Rigid()->getLinearVelocity()) : Vec3(0.0f); }

void BodyRecord::SetVelocity(const Vec3& velocity) {
    if (!compound) return;
    Rigid()->setLinearVelocity(ToBt(velocity));
    // Bullet doesn't move a sleeping body, so a real velocity wakes it; setting zero leaves a
    // sleeper asleep.
    if (glm::dot(velocity, velocity) > 0.0f) Rigid()->activate(true);
}

Vec3 BodyRecord::AngularVelocity() const { return compound ? FromBt(Rigid()->getAngularVelocity()) : Vec3(0.0f); }

void BodyRecord::SetAngularVelocity(const Vec3& angularVelocity) {
    if (!compound) return;
    Rigid()->setAngularVelocity(ToBt(angularVelocity));
    if (glm::dot(angularVelocity, angularVelocity) > 0.0f) Rigid()->activate(true);
}

void BodyRecord::AddForce(const Vec3& force, ForceMode mode) {
    if (!IsDynamic()) return;
    btRigidBody* rigid = Rigid();
    rigid->activate(true);
    // Bullet divides forces and impulses by the mass, so Acceleration multiplies by it first, and
    // VelocityChange goes around it. For mass 2 and a value of 10, Force accelerates by 5 and
    // Acceleration by 10, while Impulse adds a speed of 5 and VelocityChange 10.
    switch (mode) {
        case ForceMode::Force: rigid->applyCentralForce(ToBt(force)); break;
        case ForceMode::Acceleration: rigid->applyCentralForce(ToBt(force * body->Mass())); break;
        case ForceMode::Impulse: rigid->applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: rigid->setLinearVelocity(rigid->getLinearVelocity() + ToBt(force)); break;
    }
}

void BodyRecord::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    if (!IsDynamic()) return;
    btRigidBody* rigid = Rigid();
    rigid->activate(true);
    // Bullet wants the point as an offset from the centre of mass, in world axes; the world
    // position itself would give a wrong lever arm.
    const btVector3 arm = ToBt(position) - rigid->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: rigid->applyForce(ToBt(force), arm); break;
        case ForceMode::Acceleration: rigid->applyForce(ToBt(force * body->Mass()), arm); break;
        case ForceMode::Impulse: rigid->applyImpulse(ToBt(force), arm); break;
        case ForceMode::VelocityChange: rigid->applyImpulse(ToBt(force * body->Mass()), arm); break;
    }
}

void BodyRecord::AddTorque(const Vec3& torque, ForceMode mode) {
    if (!IsDynamic()) return;
    btRigidBody* rigid = Rigid();
    rigid->activate(true);
    // The world inertia, got by inverting the inverse that Bullet keeps. Multiplying by it cancels
    // Bullet's own division, so Acceleration turns bodies of any inertia alike.
    const btMatrix3x3 inertia = rigid->getInvInertiaTensorWorld().inverse();
    switch (mode) {
        case ForceMode::Force: rigid->applyTorque(ToBt(torque)); break;
        case ForceMode::Acceleration: rigid->applyTorque(inertia * ToBt(torque)); break;
        case ForceMode::Impulse: rigid->applyTorqueImpulse(ToBt(torque)); break;
        case ForceMode::VelocityChange: rigid->setAngularVelocity(rigid->getAngularVelocity() + ToBt(torque)); break;
    }
}

// Notes the target and lists the record, without touching the pose. Another call while it is still
// pending replaces the target, and a rotation is kept apart, so both can be pending together.
void BodyRecord::MovePosition(const Vec3& position) {
    movePosition = position;
    ListMove();
    WakeUp();
}

void BodyRecord::MoveRotation(const Quat& rotation) {
    // Rounding or blending can leave a quaternion off unit length, which would spoil the pose made
    // from it.
    moveRotation = glm::normalize(rotation);
    ListMove();
    WakeUp();
}

void BodyRecord::ListMove() {
    if (moveListed) return;
    moveListed = true;
    state.moves.push_back(this);
}

bool BodyRecord::IsSleeping() const { return compound && Rigid()->getActivationState() == ISLAND_SLEEPING; }

void BodyRecord::WakeUp() {
    if (compound) Rigid()->activate(true);
}

// --- joints ---------------------------------------------------------------------------------------

JointRecord::~JointRecord() { Release(); }

// The world holds the constraint by bare pointer, so it must be taken out before the reset
// destroys it. With the pointers cleared, a second call does nothing, and TryBuild can build the
// joint again.
void JointRecord::Release() {
    if (constraint) state.world.removeConstraint(constraint.get());
    constraint.reset();
    for (BodyRecord* body : {bodyA, bodyB}) {
        if (body) std::erase(body->joints, this);
    }
    bodyA = nullptr;
    bodyB = nullptr;
}

// Returns false, with nothing changed, while either body has no rigid record yet, so it can be
// tried again later. A connected body without a record makes the joint wait; b stays null only
// when no body is connected, and the joint then holds to the world.
bool JointRecord::TryBuild() {
    if (constraint) return true;
    RigidBody* own = joint->GetComponent<RigidBody>();
    if (!own) return false;
    auto a = state.records.find(own->InstanceId());
    if (a == state.records.end() || !a->second->IsRigid()) return false;
    BodyRecord* b = nullptr;
    if (RigidBody* other = joint->ConnectedBody()) {
        auto found = state.records.find(other->InstanceId());
        if (found == state.records.end() || !found->second->IsRigid()) return false;
        b = found->second.get();
    }
    const Transform& t = joint->GetTransform();
    const bool hinge = joint->GetKind() == Joint::Kind::Hinge;
    // Bullet's hinge turns about its frame's z axis, the cone's twist axis is its frame's x.
    const Quat frameRotation = Rotation::FromToRotation(hinge ? Vec3(0, 0, 1) : Vec3(1, 0, 0),
                                                        t.TransformDirection(joint->Axis()));
    const btTransform world = MakeBtTransform(t.TransformPoint(joint->Anchor()), frameRotation);
    btRigidBody& rigidA = *a->second->Rigid();
    // The anchor comes from the Transform and the body's pose from Bullet, so the two must agree
    // when this runs. With the body's centre at (0, 2, 0), unrotated, an anchor at (0, 3, 0)
    // becomes (0, 1, 0).
    const btTransform frameA = rigidA.getWorldTransform().inverse() * world;
    if (hinge) {
        const auto& h = static_cast<const HingeJoint&>(*joint);
        std::unique_ptr<btHingeConstraint> made;
        if (b) {
            made = std::make_unique<btHingeConstraint>(rigidA, *b->Rigid(), frameA,
                                                       b->Rigid()->getWorldTransform().inverse() * world);
        } else {
            made = std::make_unique<btHingeConstraint>(rigidA, frameA);
        }
        // Bullet takes radians: 90 degrees become about 1.571. Without this call the hinge keeps
        // Bullet's default and turns freely.
        if (h.UseLimits()) made->setLimit(h.MinAngle() * Mathf::DEG2RAD, h.MaxAngle() * Mathf::DEG2RAD);
        constraint = std::move(made);
    } else {
        const auto& c = static_cast<const ConeTwistJoint&>(*joint);
        std::unique_ptr<btConeTwistConstraint> made;
        if (b) {
            made = std::make_unique<btConeTwistConstraint>(rigidA, *b->Rigid(), frameA,
                                                           b->Rigid()->getWorldTransform().inverse() * world);
        } else {
            made = std::make_unique<btConeTwistConstraint>(rigidA, frameA);
        }
        made->setLimit(c.SwingSpan1() * Mathf::DEG2RAD, c.SwingSpan2() * Mathf::DEG2RAD, c.TwistSpan() * Mathf::DEG2RAD);
        constraint = std::move(made);
    }
    // The true turns off collisions between the two linked bodies, which would otherwise push
    // against each other where they overlap at the joint.
    state.world.addConstraint(constraint.get(), true);
    bodyA = a->second.get();
    bodyB = b;
    bodyA->joints.push_back(this);
    if (bodyB) bodyB->joints.push_back(this);
    return true;
}
