// The backend's own records, for its .cpp files only. A BodyRecord is one Bullet collision
// object: a rigid body's compound of colliders, or a lone static collider, or a trigger (which
// Bullet can only mark per object, so each trigger is an object of its own that follows its
// collider and reports as part of the body above it). A ShapeRecord is one collider's shape.
// Both listen to the transforms they follow and mark their body for the next sync, which then
// looks at the bodies that may have moved and no others.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/base/game_clock.h"
#include "engine/physics/bullet/bullet_contacts.h"
#include "engine/physics/bullet/bullet_recorder.h"
#include "engine/physics/bullet/bullet_shapes.h"
#include "engine/physics/bullet/bullet_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"

struct BodyRecord;
struct JointRecord;

struct ShapeRecord final : ColliderLink, TransformListener {
    ShapeRecord(BulletPhysicsWorld::State& state, Collider& collider);
    ~ShapeRecord() override;
    void TransformChanged() override;
    void ShapeChanged() override;
    // Contacts read the material as they happen, so the shape (a drawn weapon's hull is costly)
    // is kept; it still leaves the world and comes back, which keeps Bullet's order of updates.
    void MaterialChanged() override { Rehome(); }
    Bounds WorldBounds() const override;
    RigidBody* AttachedBody() const override;
    void Rebuild();
    // Into the body its hierarchy names now (a weapon put into a hand); the shape is built again
    // only when the object's scale changed on the way, a drawn weapon's hull being costly.
    void Rehome();

    BulletPhysicsWorld::State& state;
    Collider* collider;
    BuiltShape built;
    BodyRecord* owner = nullptr;     // the record whose collision object holds this shape
    int childIndex = -1;             // its place in the owner's compound; -1 for a lone shape
    uint64_t seenChange = ~0ull;     // the collider transform's change count last synced
};

struct BodyRecord final : BodyLink, TransformListener {
    BodyRecord(BulletPhysicsWorld::State& state, RigidBody* body, Transform& transform, uint64_t id);
    ~BodyRecord() override;
    void TransformChanged() override;

    // BodyLink
    void SettingsChanged() override;
    Vec3 Velocity() const override;
    void SetVelocity(const Vec3& velocity) override;
    Vec3 AngularVelocity() const override;
    void SetAngularVelocity(const Vec3& angularVelocity) override;
    Vec3 CenterOfMass() const override { return com; }
    void AddForce(const Vec3& force, ForceMode mode) override;
    void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) override;
    void AddTorque(const Vec3& torque, ForceMode mode) override;
    void MovePosition(const Vec3& position) override;
    void MoveRotation(const Quat& rotation) override;
    void ListMove();
    bool IsSleeping() const override;
    void WakeUp() override;

    btRigidBody* Rigid() const { return static_cast<btRigidBody*>(object.get()); }
    bool IsRigid() const { return body != nullptr; }
    bool IsDynamic() const { return body && !body->IsKinematic(); }
    RigidBody* Owner() const { return body ? body : attached; }
    ShapeRecord* ChildAt(int index) const {   // by the index Bullet gives a compound's child
        if (!compound) return children.empty() ? nullptr : children.front();
        if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
        return children[static_cast<size_t>(index)];
    }

    void AddChild(ShapeRecord& shape);
    void RemoveChild(ShapeRecord& shape);
    void RefreshLayers();
    void RefreshMassAndCenter();        // after the children or the settings changed
    btTransform BodyPoseFromTransform() const;
    // The body's pose as its children are placed in it: read once for all the children posed
    // together, the transform not moving meanwhile.
    struct Frame {
        Quat rotation;
        Vec3 center;
        Quat inverse;
    };
    Frame CurrentFrame() const;
    void ChildPose(ShapeRecord& shape, const Frame& frame);   // its place within the compound, from the transforms
    void PlaceFromTransform();           // teleport (dynamic) or move target (kinematic) from the transform
    void AddToWorld();
    void RemoveFromWorld();

    BulletPhysicsWorld::State& state;
    RigidBody* body;                     // null for a lone static or trigger collider
    RigidBody* attached = nullptr;       // a trigger's body, for its events and filtering
    Transform* transform;                // what the collision object follows
    uint64_t id;                         // its key in the records: syncs go in this order
    bool dirty = false;                  // waiting in the state's list for the next sync
    bool moveListed = false;             // waiting in the state's list of moves for the next step
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btCollisionObject> object;
    std::vector<ShapeRecord*> children;
    std::vector<JointRecord*> joints;    // the built joints that hold it
    uint64_t seenChange = ~0ull;
    Vec3 com{0.0f};
    uint32_t layers = 0;                 // the layers of its colliders
    uint32_t touches = 0;                // the layers those touch
    bool trigger = false;
    bool inWorld = false;
    std::optional<Vec3> movePosition;
    std::optional<Quat> moveRotation;
    Vec3 velocityBeforeMove{0.0f};
    Vec3 angularBeforeMove{0.0f};
};

struct JointRecord final : JointLink {
    JointRecord(BulletPhysicsWorld::State& state, Joint& joint) : state(state), joint(&joint) {}
    ~JointRecord() override;
    void SettingsChanged() override { Release(); }
    bool TryBuild();     // once both bodies are in the world
    void Release();

    BulletPhysicsWorld::State& state;
    Joint* joint;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyRecord* bodyA = nullptr;
    BodyRecord* bodyB = nullptr;
};

struct OverlapFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

struct BulletPhysicsWorld::State {
    State();
    ~State();

    BodyRecord* FindBodyFor(const Collider& collider) const;
    void Place(ShapeRecord& shape);     // into the nearest body's compound, or as a lone object
    void Detach(ShapeRecord& shape);
    void Sync();                        // gameplay's changes in, before a step or a query
    void SyncIfMoved();
    void WriteBack();
    void BuildJoints();
    // A body's children changed: its mass and centre follow now, or once at the end of a batch
    // of moves (a drawn weapon of 99 boxes taken into a hand would otherwise redo it 99 times).
    void ChildrenChanged(BodyRecord& body);
    void MarkDirty(BodyRecord& body);   // one of the transforms it follows changed
    void StartMoves(float step);

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    OverlapFilter filter;
    ContactTracker contacts;

    // Keyed by instance id (of the rigid body, or of a lone collider) so that every pass runs in
    // the same order in every run.
    std::map<uint64_t, std::unique_ptr<BodyRecord>> records;
    std::map<uint64_t, std::unique_ptr<ShapeRecord>> shapes;
    std::map<uint64_t, std::unique_ptr<JointRecord>> joints;
    std::unordered_map<const Transform*, BodyRecord*> bodyAt;
    uint64_t syncedGlobalChange = ~0ull;
    uint64_t syncedLayerChange = ~0ull;   // of any object's layer and of the layer matrix
    bool everyLayerTouches = false;       // the matrix as of then keeps no layers apart
    std::vector<BodyRecord*> dirty;       // to look at in the next sync
    std::vector<BodyRecord*> moves;       // asked to MovePosition or MoveRotation before the next step
    std::vector<BodyRecord*> movesThisStep;   // those moves, from the start of their step to its write-back
    std::vector<BodyRecord*> syncing;     // the ones looked at now (kept for its room)
    // The bodies written back: by depth, then id (likewise kept for its room).
    std::vector<std::tuple<int, uint64_t, BodyRecord*>> writing;
    float lastStep = GameClock::DEFAULT_FIXED_STEP;
    bool stepping = false;
    bool batchingMoves = false;
    std::vector<BodyRecord*> movedInto;
    std::unique_ptr<BulletRecorder> recorder;   // only while a benchmark records
};

inline BodyRecord* RecordOf(const btCollisionObject* object) {
    return object ? static_cast<BodyRecord*>(object->getUserPointer()) : nullptr;
}
inline ShapeRecord* RecordOf(const btCollisionShape* shape) {
    return shape ? static_cast<ShapeRecord*>(shape->getUserPointer()) : nullptr;
}
