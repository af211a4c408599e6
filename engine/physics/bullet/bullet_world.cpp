#include "engine/physics/bullet/bullet_world.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/bullet/bullet_memory.h"
#include "engine/physics/bullet/bullet_state.h"
#include "engine/physics/physics.h"

namespace {

constexpr float DEFAULT_GRAVITY = -9.81f;

int LayerOf(const ShapeRecord& shape) { return shape.collider->GetGameObject().Layer(); }

// Within compounds the matrix is applied child by child: a soldier's weapon and its body sit in
// one Bullet object but on different layers.
bool ChildLayersTouch(const btCollisionShape* first, const btCollisionShape* second) {
    const ShapeRecord* a = RecordOf(first);
    const ShapeRecord* b = RecordOf(second);
    if (!a || !b || a->state.everyLayerTouches) return true;
    return (Physics::CollisionMask(LayerOf(*a)) & Layers::MaskOf(LayerOf(*b))) != 0;
}

bool EveryLayerTouches() {
    for (int layer = 0; layer < Layers::COUNT; ++layer) {
        if (Physics::CollisionMask(layer) != Layers::ALL) return false;
    }
    return true;
}

PhysicsMaterial MaterialOf(const btCollisionObjectWrapper* wrapper) {
    const ShapeRecord* shape = RecordOf(wrapper->getCollisionShape());
    return shape && shape->collider->Material() ? *shape->collider->Material() : PhysicsMaterial{};
}

// Materials belong to colliders, which Bullet only knows per object: mix them per contact.
bool MixMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                  const btCollisionObjectWrapper* second, int, int) {
    const PhysicsMaterial a = MaterialOf(first);
    const PhysicsMaterial b = MaterialOf(second);
    point.m_combinedFriction = (a.friction + b.friction) * 0.5f;
    point.m_combinedRestitution = (a.bounciness + b.bounciness) * 0.5f;
    return true;
}

int s_liveStates = 0;   // Bullet's callbacks are global: they stay while any world is alive

// The registered colliders at or below the transform, and any extra ones, in id order (the order
// a pass over every shape would take): only those can change bodies when a body comes or goes
// there, and a stage full of ragdolls has thousands of shapes elsewhere.
std::vector<ShapeRecord*> ShapesBelow(const BulletPhysicsWorld::State& s, const Transform& top,
                                      const std::vector<ShapeRecord*>& extra = {}) {
    std::vector<ShapeRecord*> found = extra;
    for (const Collider* collider : top.GetGameObject().GetComponentsInChildren<Collider>(true)) {
        auto shape = s.shapes.find(collider->InstanceId());
        if (shape != s.shapes.end()) found.push_back(shape->second.get());
    }
    std::sort(found.begin(), found.end(),
              [](const ShapeRecord* a, const ShapeRecord* b) { return a->collider->InstanceId() < b->collider->InstanceId(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

int Depth(const Transform* t) {
    int depth = 0;
    for (; t->Parent(); t = t->Parent()) ++depth;
    return depth;
}

}  // namespace

bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const BodyRecord* a = RecordOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const BodyRecord* b = RecordOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (!a || !b) return true;
    if ((a->touches & b->layers) == 0) return false;
    RigidBody* ownerA = a->Owner();
    RigidBody* ownerB = b->Owner();
    if (ownerA && ownerA == ownerB) return false;
    // Triggers sense anything that has a body; solid contacts need at least one moving body.
    if (a->trigger || b->trigger) return ownerA || ownerB;
    return a->IsDynamic() || b->IsDynamic();
}

// --- State ----------------------------------------------------------------------------------------

BulletPhysicsWorld::State::State() {
    world.setGravity(btVector3(0, DEFAULT_GRAVITY, 0));
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    gContactAddedCallback = &MixMaterials;
    gCompoundChildShapePairCallback = &ChildLayersTouch;
    gCompoundCompoundChildShapePairCallback = &ChildLayersTouch;
    ++s_liveStates;
}

BulletPhysicsWorld::State::~State() {
    joints.clear();
    records.clear();
    shapes.clear();
    if (--s_liveStates == 0) {
        gContactAddedCallback = nullptr;
        gCompoundChildShapePairCallback = nullptr;
        gCompoundCompoundChildShapePairCallback = nullptr;
    }
}

BodyRecord* BulletPhysicsWorld::State::FindBodyFor(const Collider& collider) const {
    for (const Transform* t = &collider.GetTransform(); t; t = t->Parent()) {
        auto found = bodyAt.find(t);
        if (found != bodyAt.end()) return found->second;
    }
    return nullptr;
}

void BulletPhysicsWorld::State::Place(ShapeRecord& shape) {
    Collider& collider = *shape.collider;
    BodyRecord* body = FindBodyFor(collider);
    shape.seenChange = collider.GetTransform().ChangeCount();
    if (body && !collider.IsTrigger()) {
        body->AddChild(shape);
        return;
    }
    auto lone = std::make_unique<BodyRecord>(*this, nullptr, collider.GetTransform(), collider.InstanceId());
    lone->trigger = collider.IsTrigger();
    lone->attached = body ? body->body : nullptr;
    lone->AddChild(shape);
    lone->AddToWorld();
    lone->seenChange = shape.seenChange;
    records[collider.InstanceId()] = std::move(lone);
}

void BulletPhysicsWorld::State::Detach(ShapeRecord& shape) {
    BodyRecord* owner = shape.owner;
    if (!owner) return;
    if (owner->IsRigid()) {
        owner->RemoveChild(shape);
    } else {
        owner->RemoveChild(shape);
        records.erase(shape.collider->InstanceId());
    }
}

namespace {

// Whether the shape still sits where its hierarchy says it should (a reparented weapon does not).
bool PlacedRight(const BulletPhysicsWorld::State& state, const ShapeRecord& shape) {
    const BodyRecord* body = state.FindBodyFor(*shape.collider);
    if (!shape.owner) return false;
    if (shape.collider->IsTrigger() || !body) {
        return !shape.owner->IsRigid() && shape.owner->attached == (body ? body->body : nullptr);
    }
    return shape.owner == body;
}

}  // namespace

// Only the bodies whose transforms changed can have moved; they go in the order of their ids, as
// when every body was looked at (Bullet's broadphase tree depends on the order of its updates).
// The layers are all looked at again when any object's layer or the layer matrix changed, and
// only then: a body's own changes of colliders look at its layers as they happen.
void BulletPhysicsWorld::State::Sync() {
    const uint64_t layerChange = GameObject::LayerChangeCount() + Physics::LayerCollisionChangeCount();
    if (layerChange != syncedLayerChange) {
        for (auto& [id, record] : records) record->RefreshLayers();
        syncedLayerChange = layerChange;
        everyLayerTouches = EveryLayerTouches();
    }
    std::swap(syncing, dirty);
    std::sort(syncing.begin(), syncing.end(), [](const BodyRecord* a, const BodyRecord* b) { return a->id < b->id; });
    std::vector<ShapeRecord*> misplaced;
    for (BodyRecord* record : syncing) {
        BodyRecord& r = *record;
        r.dirty = false;
        if (r.IsRigid()) {
            const bool moved = r.transform->ChangeCount() != r.seenChange;
            if (moved) {
                r.PlaceFromTransform();
                r.seenChange = r.transform->ChangeCount();
            }
            bool childMoved = false;
            BodyRecord::Frame frame{};
            for (ShapeRecord* child : r.children) {
                const Transform& t = child->collider->GetTransform();
                if (t.ChangeCount() == child->seenChange) continue;
                child->seenChange = t.ChangeCount();
                // A cheap test first: the owner is still an ancestor (no body registers between
                // without re-placing its subtree).
                if (!t.IsChildOf(*r.transform) || t.LossyScale() != child->built.scale) {
                    misplaced.push_back(child);
                    continue;
                }
                if (!childMoved) frame = r.CurrentFrame();
                r.ChildPose(*child, frame);
                childMoved = true;
            }
            if (childMoved) r.compound->recalculateLocalAabb();
            if (moved || childMoved) world.updateSingleAabb(r.object.get());
        } else {
            ShapeRecord& shape = *r.children.front();
            const Transform& t = shape.collider->GetTransform();
            if (t.ChangeCount() != shape.seenChange) {
                shape.seenChange = t.ChangeCount();
                if (!PlacedRight(*this, shape) || t.LossyScale() != shape.built.scale) {
                    misplaced.push_back(&shape);
                } else {
                    r.PlaceFromTransform();
                    world.updateSingleAabb(r.object.get());
                }
            }
        }
    }
    syncing.clear();
    batchingMoves = true;
    for (ShapeRecord* shape : misplaced) shape->Rehome();
    batchingMoves = false;
    for (BodyRecord* body : movedInto) {
        body->RefreshMassAndCenter();
        if (body->inWorld) world.updateSingleAabb(body->object.get());
    }
    movedInto.clear();
    syncedGlobalChange = Transform::GlobalChangeCount();
}

void BulletPhysicsWorld::State::ChildrenChanged(BodyRecord& body) {
    if (!batchingMoves) {
        body.RefreshMassAndCenter();
    } else if (std::find(movedInto.begin(), movedInto.end(), &body) == movedInto.end()) {
        movedInto.push_back(&body);
    }
}

void BulletPhysicsWorld::State::MarkDirty(BodyRecord& body) {
    if (body.dirty) return;
    body.dirty = true;
    dirty.push_back(&body);
}

void BulletPhysicsWorld::State::SyncIfMoved() {
    if (Transform::GlobalChangeCount() != syncedGlobalChange) Sync();
}

void BulletPhysicsWorld::State::BuildJoints() {
    for (auto& [id, joint] : joints) joint->TryBuild();
}

// Only a body Bullet keeps awake, one asked to move in this step, or one whose transform changed
// since the step's sync (which waits in the dirty list) can have a pose to write: the sleeping
// bricks of a castle and the fallen are not looked at, step after step.
void BulletPhysicsWorld::State::WriteBack() {
    std::vector<std::tuple<int, uint64_t, BodyRecord*>>& moving = writing;
    moving.clear();
    const auto consider = [&moving](BodyRecord* r) {
        if (!r || !r->IsRigid()) return;
        const bool moveAsked = r->movePosition || r->moveRotation;
        if (moveAsked || (r->IsDynamic() && (r->Rigid()->isActive() || r->transform->ChangeCount() != r->seenChange))) {
            moving.emplace_back(Depth(r->transform), r->id, r);
        }
    };
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        if (objects[i]->isActive()) consider(RecordOf(objects[i]));
    }
    for (BodyRecord* r : movesThisStep) consider(r);
    for (BodyRecord* r : dirty) consider(r);
    movesThisStep.clear();
    // Parents first, so that a child body's pose is not moved again by its parent's; bodies as
    // deep as one another in the order of their ids.
    std::sort(moving.begin(), moving.end());
    moving.erase(std::unique(moving.begin(), moving.end()), moving.end());   // awake and asked to move, say
    for (auto& [depth, id, r] : moving) {
        if (r->IsDynamic()) {
            const btTransform& pose = r->Rigid()->getWorldTransform();
            const Quat rotation = FromBt(pose.getRotation());
            r->transform->SetPositionAndRotation(FromBt(pose.getOrigin()) - rotation * r->com, rotation);
            if (r->movePosition || r->moveRotation) {
                r->Rigid()->setLinearVelocity(ToBt(r->velocityBeforeMove));
                r->Rigid()->setAngularVelocity(ToBt(r->angularBeforeMove));
            }
        } else {
            r->transform->SetPositionAndRotation(r->movePosition.value_or(r->transform->Position()),
                                                 r->moveRotation.value_or(r->transform->Rotation()));
        }
        r->movePosition.reset();
        r->moveRotation.reset();
    }
    for (auto& [depth, id, r] : moving) {
        r->seenChange = r->transform->ChangeCount();
        for (ShapeRecord* child : r->children) child->seenChange = child->collider->GetTransform().ChangeCount();
    }
}

namespace {

// Moves asked through MovePosition/MoveRotation happen during the step: a kinematic body is
// carried there, a dynamic one given the speed that arrives there, so either pushes what is in
// the way.
void StartMove(BodyRecord& r, float step) {
    if (!r.movePosition && !r.moveRotation) return;
    btRigidBody* rigid = r.Rigid();
    const Quat rotation = r.moveRotation.value_or(r.transform->Rotation());
    const Vec3 position = r.movePosition.value_or(r.transform->Position());
    const btTransform target = MakeBtTransform(position + rotation * r.com, rotation);
    if (!r.IsDynamic()) {
        r.motion->setWorldTransform(target);
        return;
    }
    r.velocityBeforeMove = FromBt(rigid->getLinearVelocity());
    r.angularBeforeMove = FromBt(rigid->getAngularVelocity());
    btVector3 linear, angular;
    btTransformUtil::calculateVelocity(rigid->getWorldTransform(), target, step, linear, angular);
    rigid->setLinearVelocity(linear);
    rigid->setAngularVelocity(angular);
    rigid->activate(true);
}

}  // namespace

// The bodies asked to move, in the order of their ids as when every body was looked at.
void BulletPhysicsWorld::State::StartMoves(float step) {
    std::sort(moves.begin(), moves.end(), [](const BodyRecord* a, const BodyRecord* b) { return a->id < b->id; });
    for (BodyRecord* record : moves) {
        record->moveListed = false;
        StartMove(*record, step);
    }
    std::swap(movesThisStep, moves);
    moves.clear();
}

// --- BulletPhysicsWorld ---------------------------------------------------------------------------

// Packed from the world's own first blocks on (its broadphase's and dispatcher's).
BulletPhysicsWorld::BulletPhysicsWorld() : m_state((BulletMemory::Pack(), std::make_unique<State>())) {}

BulletPhysicsWorld::~BulletPhysicsWorld() {
    for (auto& [id, joint] : m_state->joints) SetLink(*joint->joint, nullptr);
    for (auto& [id, shape] : m_state->shapes) SetLink(*shape->collider, nullptr);
    for (auto& [id, record] : m_state->records) {
        if (record->body) SetLink(*record->body, nullptr);
    }
}

void BulletPhysicsWorld::StepPhysics(float fixedStep) {
    State& s = *m_state;
    s.Sync();
    s.BuildJoints();
    s.StartMoves(fixedStep);
    if (s.recorder) s.recorder->BeforeStep(s.world, fixedStep);
    s.stepping = true;
    s.world.stepSimulation(fixedStep, 0, fixedStep);
    s.stepping = false;
    s.contacts.Gather(s.dispatcher);
    s.WriteBack();
}

void BulletPhysicsWorld::DispatchPhysicsEvents() { m_state->contacts.Dispatch(); }

void BulletPhysicsWorld::Register(RigidBody& body) {
    State& s = *m_state;
    if (s.records.contains(body.InstanceId())) return;
    const Vec3 velocity = body.Velocity();
    const Vec3 angular = body.AngularVelocity();
    auto record = std::make_unique<BodyRecord>(s, &body, body.GetTransform(), body.InstanceId());
    BodyRecord* r = record.get();
    s.records[body.InstanceId()] = std::move(record);
    s.bodyAt[&body.GetTransform()] = r;
    r->RefreshMassAndCenter();
    r->AddToWorld();
    r->SetVelocity(velocity);
    r->SetAngularVelocity(angular);
    r->seenChange = body.GetTransform().ChangeCount();
    SetLink(body, r);
    // Colliders below that belonged elsewhere (static, or a body higher up) join this one.
    for (ShapeRecord* shape : ShapesBelow(s, body.GetTransform())) {
        if (!PlacedRight(s, *shape)) shape->Rehome();
    }
}

void BulletPhysicsWorld::Unregister(RigidBody& body) {
    State& s = *m_state;
    auto found = s.records.find(body.InstanceId());
    if (found == s.records.end()) return;
    BodyRecord* r = found->second.get();
    // In id order, as Bullet's list of constraints depends on the order of removals.
    std::vector<JointRecord*> holding = r->joints;
    std::sort(holding.begin(), holding.end(),
              [](const JointRecord* x, const JointRecord* y) { return x->joint->InstanceId() < y->joint->InstanceId(); });
    for (JointRecord* joint : holding) joint->Release();
    SetLink(body, nullptr);
    s.bodyAt.erase(&body.GetTransform());
    std::vector<ShapeRecord*> orphans = r->children;
    for (ShapeRecord* shape : orphans) r->RemoveChild(*shape);
    // The body keeps its last velocity for when it comes back.
    body.SetVelocity(r->Velocity());
    body.SetAngularVelocity(r->AngularVelocity());
    s.records.erase(found);
    for (ShapeRecord* shape : ShapesBelow(s, body.GetTransform(), orphans)) {
        // A body destroyed with its object takes its colliders along; they need no new home.
        if (shape->collider->GetGameObject().IsBeingDestroyed()) continue;
        if (!PlacedRight(s, *shape)) shape->Rehome();
    }
}

void BulletPhysicsWorld::Register(Collider& collider) {
    State& s = *m_state;
    if (s.shapes.contains(collider.InstanceId())) return;
    auto shape = std::make_unique<ShapeRecord>(s, collider);
    ShapeRecord* raw = shape.get();
    s.shapes[collider.InstanceId()] = std::move(shape);
    s.Place(*raw);
    SetLink(collider, raw);
}

void BulletPhysicsWorld::Unregister(Collider& collider) {
    State& s = *m_state;
    auto found = s.shapes.find(collider.InstanceId());
    if (found == s.shapes.end()) return;
    s.contacts.Forget(collider);
    s.Detach(*found->second);
    SetLink(collider, nullptr);
    s.shapes.erase(found);
}

void BulletPhysicsWorld::Register(Joint& joint) {
    State& s = *m_state;
    if (s.joints.contains(joint.InstanceId())) return;
    auto record = std::make_unique<JointRecord>(s, joint);
    SetLink(joint, record.get());
    s.joints[joint.InstanceId()] = std::move(record);
}

void BulletPhysicsWorld::Unregister(Joint& joint) {
    State& s = *m_state;
    auto found = s.joints.find(joint.InstanceId());
    if (found == s.joints.end()) return;
    SetLink(joint, nullptr);
    s.joints.erase(found);
}

void BulletPhysicsWorld::Record(PhysicsLog* log) {
    m_state->recorder = log ? std::make_unique<BulletRecorder>(*log) : nullptr;
    if (log) {
        const btVector3 gravity = m_state->world.getGravity();
        log->gravity[0] = gravity.x();
        log->gravity[1] = gravity.y();
        log->gravity[2] = gravity.z();
    }
}

double BulletPhysicsWorld::RecordingMs() const { return m_state->recorder ? m_state->recorder->Milliseconds() : 0.0; }

Vec3 BulletPhysicsWorld::Gravity() const { return FromBt(m_state->world.getGravity()); }

void BulletPhysicsWorld::SetGravity(const Vec3& gravity) {
    State& s = *m_state;
    s.world.setGravity(ToBt(gravity));
    for (auto& [id, record] : s.records) {
        if (record->body && record->body->UseGravity()) {
            record->Rigid()->setGravity(ToBt(gravity));
            record->Rigid()->activate(true);
        }
    }
}
