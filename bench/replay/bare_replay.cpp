/*
 * Replays a recorded log step by step and returns one wall time per step. Physics builds a World,
 * times each World::Step call and leaves building and tearing down outside the clock. Step applies
 * the log's changes in a fixed order, from removals to states, then simulates, casts the rays and
 * runs the box queries, whose results are dropped. Log slots index the objects and joints vectors,
 * and the two refer to each other: an Object lists its joint slots and jointBodies lists each
 * joint's bodies, so both sides must change together.
 */
#include "bench/replay/bare_replay.h"

#include <chrono>
#include <memory>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

namespace BareReplay {
namespace {

btVector3 Vector(const float* v) { return btVector3(v[0], v[1], v[2]); }

// The rotation is read as x, y, z, w, the order btQuaternion's constructor takes.
btTransform Transform(const PhysicsLog::Pose& pose) {
    const float* q = pose.rotation;
    return btTransform(btQuaternion(q[0], q[1], q[2], q[3]), Vector(pose.position));
}

// Bullet keeps raw pointers to the shapes, compound and motion state, so they live here beside the
// collision object that uses them. The Object itself is held by pointer, so its address, stored as
// Bullet's user pointer, survives a resize of the slot vector.
struct Object {
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btDefaultMotionState> motion;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<int> joints;
    uint64_t owner = 0;
    bool rigid = false;
    bool childMoved = false;
};

// Rays pick objects by their layers, in Bullet's own filter group. The pairs the game never lets meet: two objects of one body, a trigger and what has no body,
// two objects that cannot move.
struct Filter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        const auto* x = static_cast<const Object*>(a->getUserPointer());
        const auto* y = static_cast<const Object*>(b->getUserPointer());
        // Owner 0 means no owner, so two objects that both have 0 are not taken for parts of one
        // body.
        if (x->owner && x->owner == y->owner) return false;
        // Decided before the test for immovable objects, so a static trigger still pairs with a
        // kinematic body. With a trigger of owner 0, a wall of owner 0 gives false and an object
        // of owner 7 gives true.
        if (!a->hasContactResponse() || !b->hasContactResponse()) return x->owner || y->owner;
        return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
    }
};

// A box query looks through the broadphase for an object of the layers asked about, as the
// game's does.
struct LayerBox final : btBroadphaseAabbCallback {
    explicit LayerBox(uint32_t layers) : layers(layers) {}
    bool process(const btBroadphaseProxy* proxy) override {
        // Once set, found stays set whatever proxies come after. With layers 6, a proxy in group 4
        // is a hit (4 & 6 = 4) and one in group 1 is not (1 & 6 = 0).
        found = found || (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & layers) != 0;
        return !found;
    }
    uint32_t layers;
    bool found = false;
};

// The meaning of size depends on the kind: half extents without the margin for a box, the radius
// in its first element for a sphere, the scaling for a hull. A sphere's margin in Bullet is its
// radius, so none is set for it.
std::unique_ptr<btCollisionShape> MakeShape(const PhysicsLog::Shape& shape) {
    switch (shape.kind) {
        case PhysicsLog::Shape::Kind::Box: {
            // Bullet's own box shrinks a small box's margin as it is made: the sizes are set
            // as they were, not made again from the outer extents.
            auto box = std::make_unique<btBoxShape>(Vector(shape.size));
            box->setMargin(shape.margin);
            // Has to follow setMargin, which rewrites the dimensions to keep the outer extents. A
            // size of 0.46 with a margin of 0.04 gives an outer half extent of 0.5.
            box->setImplicitShapeDimensions(Vector(shape.size));
            return box;
        }
        case PhysicsLog::Shape::Kind::Sphere:
            return std::make_unique<btSphereShape>(shape.size[0]);
        case PhysicsLog::Shape::Kind::Hull: {
            // The points are packed floats, three to a point: 12 floats make 4 points, 12 bytes
            // apart.
            auto hull = std::make_unique<btConvexHullShape>(shape.points.data(), static_cast<int>(shape.points.size() / 3),
                                                            static_cast<int>(3 * sizeof(float)));
            hull->setLocalScaling(Vector(shape.size));
            hull->setMargin(shape.margin);
            // The hull caches its local bounds with the margin included, and setMargin alone does
            // not refresh them.
            hull->recalcLocalAabb();
            return hull;
        }
    }
    return nullptr;
}

class World {
public:
    explicit World(const PhysicsLog& log) {
        world.setGravity(Vector(log.gravity));
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    }
    // Bullet's world owns neither joints nor objects, and the vectors holding them are destroyed
    // before it. Everything is taken out first, joints ahead of the bodies they refer to, so the
    // world's own destructor finds no freed pointers.
    ~World() {
        for (size_t j = 0; j < joints.size(); ++j) RemoveJoint(static_cast<uint32_t>(j));
        for (size_t o = 0; o < objects.size(); ++o) Remove(static_cast<uint32_t>(o));
    }

    // Removals come before additions so that a slot can be emptied and filled again in one step.
    // Objects come before joints, which look up their bodies by slot, and states come last because
    // Place needs the object to exist.
    void Step(const PhysicsLog::Step& step) {
        for (uint32_t slot : step.jointsRemoved) RemoveJoint(slot);
        for (uint32_t slot : step.removed) Remove(slot);
        for (const PhysicsLog::Object& object : step.added) Add(object);
        for (const PhysicsLog::Joint& joint : step.jointsAdded) AddJoint(joint);
        for (const PhysicsLog::ChildMove& move : step.childMoves) {
            Object& o = *objects[move.slot];
            // Passing false puts off the compound's bounds. The next loop recalculates them once
            // per compound: with three moves in one slot, the first clears childMoved and the
            // other two are skipped. The slot must hold a rigid object, as no other has a
            // compound.
            o.compound->updateChildTransform(static_cast<int>(move.child), Transform(move.pose), false);
            o.childMoved = true;
        }
        for (const PhysicsLog::ChildMove& move : step.childMoves) {
            Object& o = *objects[move.slot];
            if (!o.childMoved) continue;
            o.compound->recalculateLocalAabb();
            o.childMoved = false;
        }
        for (const PhysicsLog::State& state : step.states) Place(state);
        // With zero substeps allowed, Bullet takes a single step of exactly dt instead of dividing
        // time into fixed steps and interpolating.
        world.stepSimulation(step.dt, 0, step.dt);
        for (const PhysicsLog::Ray& ray : step.rays) {
            btCollisionWorld::ClosestRayResultCallback callback(Vector(ray.from), Vector(ray.to));
            // Objects are added with mask -1 and the ray has group -1, so the object's own layers
            // against ray.layers alone decide what can be hit.
            callback.m_collisionFilterGroup = -1;
            callback.m_collisionFilterMask = static_cast<int>(ray.layers);
            world.rayTest(callback.m_rayFromWorld, callback.m_rayToWorld, callback);
        }
        for (const PhysicsLog::Box& box : step.boxes) {
            LayerBox callback(box.layers);
            broadphase.aabbTest(Vector(box.min), Vector(box.max), callback);
        }
    }

private:
    void Add(const PhysicsLog::Object& in) {
        if (objects.size() <= in.slot) objects.resize(in.slot + 1);
        auto o = std::make_unique<Object>();
        o->owner = in.owner;
        o->rigid = in.rigid;
        for (const PhysicsLog::Shape& shape : in.shapes) o->shapes.push_back(MakeShape(shape));
        if (in.rigid) {
            o->compound = std::make_unique<btCompoundShape>(true);
            // Children are added in log order, so a ChildMove's child index finds the same shape.
            for (size_t i = 0; i < in.shapes.size(); ++i) o->compound->addChildShape(Transform(in.shapes[i].pose), o->shapes[i].get());
            o->motion = std::make_unique<btDefaultMotionState>();
            btRigidBody::btRigidBodyConstructionInfo info(in.mass, o->motion.get(), o->compound.get(), Vector(in.inertia));
            auto body = std::make_unique<btRigidBody>(info);
            body->setDamping(in.damping[0], in.damping[1]);
            o->object = std::move(body);
        } else {
            o->object = std::make_unique<btCollisionObject>();
            // An object that is not rigid uses its first shape directly, so the log must give it
            // at least one.
            o->object->setCollisionShape(o->shapes.front().get());
        }
        btCollisionObject& object = *o->object;
        object.setCollisionFlags(in.flags & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        object.setFriction(in.friction);
        object.setRestitution(in.restitution);
        // The user pointer and flags must be set before the object joins the world: adding it can
        // already form pairs, and Filter reads both.
        object.setUserPointer(o.get());
        if (in.rigid) {
            auto& body = static_cast<btRigidBody&>(object);
            world.addRigidBody(&body, static_cast<int>(in.layers), -1);
            // Adding a body to the world gives it the world's gravity, so its own is set
            // afterwards.
            body.setGravity(Vector(in.gravity));
        } else {
            world.addCollisionObject(&object, static_cast<int>(in.layers), -1);
        }
        objects[in.slot] = std::move(o);
    }

    void Remove(uint32_t slot) {
        if (slot >= objects.size() || !objects[slot]) return;
        Object& o = *objects[slot];
        // Works on a copy, because RemoveJoint erases from o.joints during the loop.
        for (int joint : std::vector<int>(o.joints)) RemoveJoint(static_cast<uint32_t>(joint));
        if (o.rigid) {
            world.removeRigidBody(static_cast<btRigidBody*>(o.object.get()));
        } else {
            world.removeCollisionObject(o.object.get());
        }
        objects[slot].reset();
    }

    void AddJoint(const PhysicsLog::Joint& in) {
        if (joints.size() <= in.slot) joints.resize(in.slot + 1);
        if (in.bodyA >= objects.size() || !objects[in.bodyA]) return;
        Object& a = *objects[in.bodyA];
        // A negative, out-of-range or empty bodyB leaves b null, and the joint then ties body A to
        // a fixed frame in the world.
        Object* b = in.bodyB >= 0 && static_cast<size_t>(in.bodyB) < objects.size() ? objects[static_cast<size_t>(in.bodyB)].get() : nullptr;
        auto& rigidA = static_cast<btRigidBody&>(*a.object);
        std::unique_ptr<btTypedConstraint> made;
        if (in.hinge) {
            std::unique_ptr<btHingeConstraint> hinge =
                b ? std::make_unique<btHingeConstraint>(rigidA, static_cast<btRigidBody&>(*b->object), Transform(in.frameA), Transform(in.frameB))
                  : std::make_unique<btHingeConstraint>(rigidA, Transform(in.frameA));
            if (in.limited) hinge->setLimit(in.limits[0], in.limits[1]);
            made = std::move(hinge);
        } else {
            std::unique_ptr<btConeTwistConstraint> cone =
                b ? std::make_unique<btConeTwistConstraint>(rigidA, static_cast<btRigidBody&>(*b->object), Transform(in.frameA), Transform(in.frameB))
                  : std::make_unique<btConeTwistConstraint>(rigidA, Transform(in.frameA));
            cone->setLimit(in.limits[0], in.limits[1], in.limits[2]);
            made = std::move(cone);
        }
        // True stops the two linked bodies from colliding with each other.
        world.addConstraint(made.get(), true);
        a.joints.push_back(static_cast<int>(in.slot));
        if (b) b->joints.push_back(static_cast<int>(in.slot));
        jointBodies.resize(joints.size(), {-1, -1});
        jointBodies[in.slot] = {static_cast<int64_t>(in.bodyA), b ? in.bodyB : -1};
        joints[in.slot] = std::move(made);
    }

    void RemoveJoint(uint32_t slot) {
        if (slot >= joints.size() || !joints[slot]) return;
        world.removeConstraint(joints[slot].get());
        for (int64_t body : {jointBodies[slot].first, jointBodies[slot].second}) {
            // The objects vector never shrinks, so a recorded index stays in range, though its
            // slot may be empty.
            if (body >= 0 && objects[static_cast<size_t>(body)]) std::erase(objects[static_cast<size_t>(body)]->joints, static_cast<int>(slot));
        }
        joints[slot].reset();
    }

    void Place(const PhysicsLog::State& state) {
        Object& o = *objects[state.slot];
        btCollisionObject& object = *o.object;
        const btTransform pose = Transform(state.pose);
        object.setWorldTransform(pose);
        if (o.rigid) {
            auto& body = static_cast<btRigidBody&>(object);
            // For a kinematic body, Bullet reads the target from the motion state during the step
            // and derives velocity from the distance to the interpolation transform. From x = 0 to
            // x = 0.1 with dt 0.02 gives 5 units a second.
            o.motion->setWorldTransform(Transform(state.target));
            body.setInterpolationWorldTransform(pose);
            body.setLinearVelocity(Vector(state.linear));
            body.setAngularVelocity(Vector(state.angular));
        }
        // The plain setter is ignored while a body's state forbids deactivation or simulation; the
        // forced one applies the logged state regardless.
        object.forceActivationState(state.activation);
        object.setDeactivationTime(state.deactivationTime);
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Declared after the four parts it points to, so it is built after them and destroyed before
    // them.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    Filter filter;
    std::vector<std::unique_ptr<Object>> objects;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    std::vector<std::pair<int64_t, int64_t>> jointBodies;
};

}  // namespace

std::vector<double> Physics(const PhysicsLog& log) {
    // Bullet's callbacks are global: the game's world may still have its own in place.
    const auto contactAdded = gContactAddedCallback;
    const auto childPair = gCompoundChildShapePairCallback;
    const auto compoundPair = gCompoundCompoundChildShapePairCallback;
    gContactAddedCallback = nullptr;
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
    std::vector<double> ms;
    ms.reserve(log.steps.size());
    {
        // The inner scope destroys the world before the global callbacks are put back.
        World world(log);
        for (const PhysicsLog::Step& step : log.steps) {
            const auto start = std::chrono::steady_clock::now();
            world.Step(step);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    gContactAddedCallback = contactAdded;
    gCompoundChildShapePairCallback = childPair;
    gCompoundCompoundChildShapePairCallback = compoundPair;
    return ms;
}

}  // namespace BareReplay
