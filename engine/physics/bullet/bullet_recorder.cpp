#include "engine/physics/bullet/bullet_recorder.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/physics/bullet/bullet_state.h"

namespace {

void Write(const btVector3& v, float* out) {
    out[0] = v.x();
    out[1] = v.y();
    out[2] = v.z();
}

PhysicsLog::Pose PoseOf(const btTransform& t) {
    PhysicsLog::Pose pose;
    Write(t.getOrigin(), pose.position);
    const btQuaternion q = t.getRotation();
    pose.rotation[0] = q.x();
    pose.rotation[1] = q.y();
    pose.rotation[2] = q.z();
    pose.rotation[3] = q.w();
    return pose;
}

bool Same(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis() == b.getBasis();
}

PhysicsLog::Shape ShapeOf(const btCollisionShape& shape, const btTransform& pose) {
    PhysicsLog::Shape out{PhysicsLog::Shape::Kind::Sphere, {0.01f, 0.0f, 0.0f}, shape.getMargin(), {}, PoseOf(pose)};
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            out.kind = PhysicsLog::Shape::Kind::Box;
            Write(static_cast<const btBoxShape&>(shape).getHalfExtentsWithoutMargin(), out.size);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            out.size[0] = static_cast<const btSphereShape&>(shape).getRadius();
            break;
        case CONVEX_HULL_SHAPE_PROXYTYPE: {
            const auto& hull = static_cast<const btConvexHullShape&>(shape);
            out.kind = PhysicsLog::Shape::Kind::Hull;
            Write(hull.getLocalScaling(), out.size);
            out.points.resize(static_cast<size_t>(hull.getNumPoints()) * 3);
            for (int i = 0; i < hull.getNumPoints(); ++i) Write(hull.getUnscaledPoints()[i], &out.points[static_cast<size_t>(i) * 3]);
            break;
        }
        default:
            break;
    }
    return out;
}

std::vector<const btCollisionShape*> ShapesOf(const btCollisionObject& object) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return {shape};
    const auto& compound = static_cast<const btCompoundShape&>(*shape);
    std::vector<const btCollisionShape*> shapes;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) shapes.push_back(compound.getChildShape(i));
    return shapes;
}

// Without making the list: every object is looked at before every step.
bool SameShapes(const std::vector<const btCollisionShape*>& known, const btCollisionObject& object) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return known.size() == 1 && known.front() == shape;
    const auto& compound = static_cast<const btCompoundShape&>(*shape);
    if (known.size() != static_cast<size_t>(compound.getNumChildShapes())) return false;
    for (size_t i = 0; i < known.size(); ++i) {
        if (known[i] != compound.getChildShape(static_cast<int>(i))) return false;
    }
    return true;
}

uint64_t IdOf(const btCollisionObject& object) {
    const BodyRecord* record = RecordOf(&object);
    return record ? record->id : 0;
}

uint32_t LayersOf(const btCollisionObject& object) {
    const BodyRecord* record = RecordOf(&object);
    return record ? record->layers : ~0u;
}

}  // namespace

void BulletRecorder::Define(const btCollisionObject& object, Known& known, PhysicsLog::Step& step) {
    known.slot = m_nextSlot++;
    known.id = IdOf(object);
    known.shapes = ShapesOf(object);
    known.flags = object.getCollisionFlags();
    known.layers = LayersOf(object);
    known.pose = object.getWorldTransform();
    known.childPoses.clear();
    PhysicsLog::Object out{};
    out.slot = known.slot;
    out.friction = object.getFriction();
    out.restitution = object.getRestitution();
    out.flags = known.flags;
    const BodyRecord* record = RecordOf(&object);
    const RigidBody* owner = record ? record->Owner() : nullptr;
    out.owner = owner ? owner->InstanceId() : 0;
    out.layers = known.layers;
    if (const btRigidBody* rigid = btRigidBody::upcast(&object)) {
        known.invMass = rigid->getInvMass();
        out.rigid = true;
        out.mass = rigid->getInvMass() > 0.0f ? 1.0f / rigid->getInvMass() : 0.0f;
        Write(rigid->getLocalInertia(), out.inertia);
        out.damping[0] = rigid->getLinearDamping();
        out.damping[1] = rigid->getAngularDamping();
        Write(rigid->getGravity(), out.gravity);
    } else {
        known.invMass = 0.0f;
    }
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto& compound = static_cast<const btCompoundShape&>(*shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            known.childPoses.push_back(compound.getChildTransform(i));
            out.shapes.push_back(ShapeOf(*compound.getChildShape(i), compound.getChildTransform(i)));
        }
    } else {
        out.shapes.push_back(ShapeOf(*shape, btTransform::getIdentity()));
    }
    step.added.push_back(std::move(out));
}

void BulletRecorder::BeforeStep(const btDiscreteDynamicsWorld& world, float dt) {
    const auto start = std::chrono::steady_clock::now();
    m_log.steps.emplace_back();
    PhysicsLog::Step& step = m_log.steps.back();
    step.dt = dt;
    for (auto& [object, known] : m_objects) known.seen = false;
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject& object = *objects[i];
        auto found = m_objects.find(&object);
        const btRigidBody* rigid = btRigidBody::upcast(&object);
        const bool changed = found != m_objects.end() &&
                             (found->second.id != IdOf(object) || found->second.flags != object.getCollisionFlags() ||
                              found->second.layers != LayersOf(object) ||
                              !SameShapes(found->second.shapes, object) ||
                              (rigid && found->second.invMass != rigid->getInvMass()));
        if (changed) {
            step.removed.push_back(found->second.slot);
            m_objects.erase(found);
            found = m_objects.end();
        }
        const bool fresh = found == m_objects.end();
        if (fresh) {
            found = m_objects.emplace(&object, Known{}).first;
            Define(object, found->second, step);
        }
        Known& known = found->second;
        known.seen = true;
        const btCollisionShape* shape = object.getCollisionShape();
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            const auto& compound = static_cast<const btCompoundShape&>(*shape);
            for (int c = 0; c < compound.getNumChildShapes(); ++c) {
                btTransform& was = known.childPoses[static_cast<size_t>(c)];
                if (Same(was, compound.getChildTransform(c))) continue;
                was = compound.getChildTransform(c);
                step.childMoves.push_back({known.slot, static_cast<uint32_t>(c), PoseOf(was)});
            }
        }
        if (!rigid && !fresh && Same(known.pose, object.getWorldTransform())) continue;
        known.pose = object.getWorldTransform();
        PhysicsLog::State state{known.slot, PoseOf(known.pose), PoseOf(known.pose), {}, {}, object.getActivationState(),
                                object.getDeactivationTime()};
        if (rigid && rigid->isKinematicObject() && rigid->getMotionState()) {
            btTransform target;
            rigid->getMotionState()->getWorldTransform(target);
            state.target = PoseOf(target);
        }
        if (rigid) {
            Write(rigid->getLinearVelocity(), state.linear);
            Write(rigid->getAngularVelocity(), state.angular);
        }
        step.states.push_back(state);
    }
    for (auto it = m_objects.begin(); it != m_objects.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        step.removed.push_back(it->second.slot);
        it = m_objects.erase(it);
    }
    std::sort(step.removed.begin(), step.removed.end());

    // A joint whose body came anew (its shapes or mass changed) is made anew with it.
    const auto body = [this](const btRigidBody& rigid) -> int64_t {
        auto known = m_objects.find(&rigid);
        return known == m_objects.end() ? int64_t{-1} : static_cast<int64_t>(known->second.slot);
    };
    std::unordered_map<const btTypedConstraint*, KnownJoint> joints;
    for (int i = 0; i < world.getNumConstraints(); ++i) {
        const btTypedConstraint* constraint = world.getConstraint(i);
        const int64_t a = body(constraint->getRigidBodyA());
        const int64_t b = body(constraint->getRigidBodyB());
        auto old = m_joints.find(constraint);
        if (old != m_joints.end() && old->second.bodyA == a && old->second.bodyB == b) {
            joints.emplace(constraint, old->second);
            m_joints.erase(old);
            continue;
        }
        if (a < 0) continue;
        PhysicsLog::Joint out{};
        out.slot = m_nextJoint++;
        out.bodyA = static_cast<uint32_t>(a);
        out.bodyB = b;
        if (constraint->getConstraintType() == HINGE_CONSTRAINT_TYPE) {
            const auto& hinge = static_cast<const btHingeConstraint&>(*constraint);
            out.hinge = true;
            out.frameA = PoseOf(hinge.getAFrame());
            out.frameB = PoseOf(hinge.getBFrame());
            out.limits[0] = hinge.getLowerLimit();
            out.limits[1] = hinge.getUpperLimit();
            out.limited = hinge.hasLimit();
        } else if (constraint->getConstraintType() == CONETWIST_CONSTRAINT_TYPE) {
            const auto& cone = static_cast<const btConeTwistConstraint&>(*constraint);
            out.frameA = PoseOf(cone.getAFrame());
            out.frameB = PoseOf(cone.getBFrame());
            out.limits[0] = cone.getSwingSpan1();
            out.limits[1] = cone.getSwingSpan2();
            out.limits[2] = cone.getTwistSpan();
            out.limited = true;
        } else {
            continue;
        }
        joints.emplace(constraint, KnownJoint{out.slot, a, b});
        step.jointsAdded.push_back(out);
    }
    for (const auto& [constraint, known] : m_joints) step.jointsRemoved.push_back(known.slot);
    std::sort(step.jointsRemoved.begin(), step.jointsRemoved.end());
    m_joints = std::move(joints);
    m_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BulletRecorder::Ray(const btVector3& from, const btVector3& to, uint32_t layers) {
    if (m_log.steps.empty()) return;
    PhysicsLog::Ray ray;
    ray.layers = layers;
    Write(from, ray.from);
    Write(to, ray.to);
    m_log.steps.back().rays.push_back(ray);
}

void BulletRecorder::Box(const btVector3& min, const btVector3& max, uint32_t layers) {
    if (m_log.steps.empty()) return;
    PhysicsLog::Box box;
    box.layers = layers;
    Write(min, box.min);
    Write(max, box.max);
    m_log.steps.back().boxes.push_back(box);
}
