/*
 * Turns the state of a Bullet world, looked at once before a step, into the differences that one
 * step of the log holds. BeforeStep matches the world's objects to the entries kept from the step
 * before; one that changed is forgotten and defined anew under a new slot, and entries not met in
 * the walk are logged as removed. The joints come last, because they name their bodies by slots
 * found through the order that walk has just built. Shapes and child placements lie in two
 * parallel arrays, of which an entry owns one range. Rays and boxes join the step opened last.
 */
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

// Starts out as a sphere of radius 0.01, so a shape of a kind the switch doesn't know is still
// logged, as a tiny ball. The box's half extents are taken without the margin, which is logged on
// its own.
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
            // The scaling is logged apart from the points, so these must be the unscaled ones;
            // scaled points would have it applied twice. They lie flat, three floats to a point: 8
            // points fill 24 floats and point 2 begins at 6.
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

uint64_t IdOf(const btCollisionObject& object) {
    const BodyRecord* record = RecordOf(&object);
    return record ? record->id : 0;
}

// An object without a record counts as being on all layers, and IdOf gives it the id 0.
uint32_t LayersOf(const btCollisionObject& object) {
    const BodyRecord* record = RecordOf(&object);
    return record ? record->layers : ~0u;
}

BulletRecorder::Placement PlacementOf(const btTransform& t) {
    BulletRecorder::Placement out;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) out.basis[r * 3 + c] = t.getBasis()[r][c];
    }
    // The fourth number is copied because Same compares it; left at another value, it would make
    // an unmoved object look moved.
    for (int i = 0; i < 4; ++i) out.origin[i] = t.getOrigin().m_floats[i];
    return out;
}

// As Bullet's own comparison of two transforms has it: number by number, the origin's fourth
// one included.
bool Same(const BulletRecorder::Placement& known, const btTransform& t) {
    for (int i = 0; i < 4; ++i) {
        if (known.origin[i] != t.getOrigin().m_floats[i]) return false;
    }
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            if (known.basis[r * 3 + c] != t.getBasis()[r][c]) return false;
        }
    }
    return true;
}

int ShapeCountOf(const btCollisionObject& object) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return 1;
    return static_cast<const btCompoundShape&>(*shape).getNumChildShapes();
}

// The index counts only within a compound; a lone shape is its own single entry, to match the
// count of 1 from ShapeCountOf.
const btCollisionShape* ShapeAt(const btCollisionObject& object, int index) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return shape;
    return static_cast<const btCompoundShape&>(*shape).getChildShape(index);
}

constexpr uint32_t NONE = ~0u;

}  // namespace

// Where it was the step before, nearly always; an object moved in the array (another went, or it
// went and came back) is looked up.
uint32_t BulletRecorder::EntryOf(const btCollisionObject& object, size_t place) const {
    // The pointer has to be compared: m_order may still name an entry that Forget emptied, whose
    // object is null, or one since given to another object. Both miss here and go on to the map.
    if (place < m_order.size() && m_known[m_order[place]].object == &object) return m_order[place];
    const auto found = m_entryOf.find(&object);
    return found == m_entryOf.end() ? NONE : found->second;
}

// Tells whether an object can keep its slot. What is compared here was logged once by Define, so a
// difference means removing the slot and defining another; poses are left out, as BeforeStep logs
// those as moves. The id tells apart two objects that held the same address one after the other.
bool BulletRecorder::Changed(const Known& known, const btCollisionObject& object) const {
    const btRigidBody* rigid = btRigidBody::upcast(&object);
    if (known.id != IdOf(object) || known.flags != object.getCollisionFlags() || known.layers != LayersOf(object) ||
        (rigid && known.invMass != rigid->getInvMass())) {
        return true;
    }
    // The counts are compared first, so that the indices given to ShapeAt below stay within the
    // compound.
    if (known.shapeCount != static_cast<uint32_t>(ShapeCountOf(object))) return true;
    for (uint32_t i = 0; i < known.shapeCount; ++i) {
        if (m_shapes[known.shapesAt + i] != ShapeAt(object, static_cast<int>(i))) return true;
    }
    return false;
}

// Gives the object an entry, reusing a free one if there is one, and logs its full description.
// Entries are reused but slots are not: m_nextSlot only counts up, so a slot in the log stands for
// one definition of one object.
uint32_t BulletRecorder::Define(const btCollisionObject& object, PhysicsLog::Step& step) {
    uint32_t entry;
    if (m_free.empty()) {
        entry = static_cast<uint32_t>(m_known.size());
        m_known.emplace_back();
    } else {
        entry = m_free.back();
        m_free.pop_back();
    }
    m_entryOf[&object] = entry;
    // Compaction has to come before shapesAt is taken from the array's size, and while the new
    // entry's object is still null, so that its stale range is skipped. With 3000 places of which
    // 1600 are freed, 1600 is over both 1500 and 1024, and 1400 are left.
    if (m_shapesFreed > m_shapes.size() / 2 && m_shapesFreed > 1024) CompactShapes();
    Known& known = m_known[entry];
    known.object = &object;
    known.slot = m_nextSlot++;
    known.id = IdOf(object);
    known.flags = object.getCollisionFlags();
    known.layers = LayersOf(object);
    known.pose = PlacementOf(object.getWorldTransform());
    known.shapesAt = static_cast<uint32_t>(m_shapes.size());
    known.shapeCount = static_cast<uint32_t>(ShapeCountOf(object));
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
        // Bullet keeps the inverse mass, 0 for a body that forces can't move: 0.5 is logged as
        // mass 2, and 0 as mass 0 instead of a division by zero.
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
            m_shapes.push_back(compound.getChildShape(i));
            m_childPoses.push_back(PlacementOf(compound.getChildTransform(i)));
            out.shapes.push_back(ShapeOf(*compound.getChildShape(i), compound.getChildTransform(i)));
        }
    } else {
        m_shapes.push_back(shape);
        // An empty placement keeps m_childPoses as long as m_shapes, so that one shapesAt serves
        // both.
        m_childPoses.emplace_back();
        out.shapes.push_back(ShapeOf(*shape, btTransform::getIdentity()));
    }
    step.added.push_back(std::move(out));
    return entry;
}

// Empties the entry but leaves its shapes where they are, merely counted as freed until
// CompactShapes runs. The callers log the slot before they call this, as the entry may be handed
// out again at once.
void BulletRecorder::Forget(uint32_t entry) {
    Known& known = m_known[entry];
    m_entryOf.erase(known.object);
    known.object = nullptr;
    m_shapesFreed += known.shapeCount;
    m_free.push_back(entry);
}

// The shapes of objects gone are dropped once they are most of the array.
void BulletRecorder::CompactShapes() {
    std::vector<const btCollisionShape*> shapes;
    std::vector<Placement> poses;
    shapes.reserve(m_shapes.size() - m_shapesFreed);
    poses.reserve(shapes.capacity());
    for (Known& known : m_known) {
        if (!known.object) continue;
        const auto at = static_cast<uint32_t>(shapes.size());
        // Live ranges are copied in the order of the entries and both arrays get the same cut, so
        // the new start holds for shapes and poses alike. shapesAt is read for both copies before
        // it is overwritten.
        shapes.insert(shapes.end(), m_shapes.begin() + known.shapesAt, m_shapes.begin() + known.shapesAt + known.shapeCount);
        poses.insert(poses.end(), m_childPoses.begin() + known.shapesAt,
                     m_childPoses.begin() + known.shapesAt + known.shapeCount);
        known.shapesAt = at;
    }
    m_shapes = std::move(shapes);
    m_childPoses = std::move(poses);
    m_shapesFreed = 0;
}

// Opens a new step in the log and fills it. The reference to the step holds throughout, since no
// other step is added before the function returns.
void BulletRecorder::BeforeStep(const btDiscreteDynamicsWorld& world, float dt) {
    const auto start = std::chrono::steady_clock::now();
    ++m_steps;
    m_log.steps.emplace_back();
    PhysicsLog::Step& step = m_log.steps.back();
    step.dt = dt;
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    step.states.reserve(static_cast<size_t>(objects.size()));
    m_nextOrder.resize(static_cast<size_t>(objects.size()));
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject& object = *objects[i];
        uint32_t entry = EntryOf(object, static_cast<size_t>(i));
        // The old slot goes to removed and the new one to added within the same step. Define then
        // takes back the entry just freed, the last one in m_free.
        if (entry != NONE && Changed(m_known[entry], object)) {
            step.removed.push_back(m_known[entry].slot);
            Forget(entry);
            entry = NONE;
        }
        const bool fresh = entry == NONE;
        if (fresh) entry = Define(object, step);
        m_nextOrder[static_cast<size_t>(i)] = entry;
        Known& known = m_known[entry];
        known.seenAt = m_steps;
        const btCollisionShape* shape = object.getCollisionShape();
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            const auto& compound = static_cast<const btCompoundShape&>(*shape);
            for (int c = 0; c < compound.getNumChildShapes(); ++c) {
                // The range fits the compound's children: either Changed has just found the same
                // count and shapes, or Define has just filled it. In the second case the poses are
                // equal and no move is logged.
                Placement& was = m_childPoses[known.shapesAt + static_cast<uint32_t>(c)];
                const btTransform& now = compound.getChildTransform(c);
                if (Same(was, now)) continue;
                was = PlacementOf(now);
                step.childMoves.push_back({known.slot, static_cast<uint32_t>(c), PoseOf(now)});
            }
        }
        const btRigidBody* rigid = btRigidBody::upcast(&object);
        const btTransform& pose = object.getWorldTransform();
        // A plain collision object that stands still costs the log nothing, while rigid bodies are
        // logged at each step. The test of fresh is needed because Define has already stored the
        // present pose, so a new object would pass as unmoved and get no state.
        if (!rigid && !fresh && Same(known.pose, pose)) continue;
        known.pose = PlacementOf(pose);
        const PhysicsLog::Pose logged = PoseOf(pose);
        PhysicsLog::State state{known.slot, logged, logged, {}, {}, object.getActivationState(), object.getDeactivationTime()};
        // For a kinematic body the motion state holds the pose it is to reach in the coming step,
        // while the world transform is where it stands. Without one of these the target stays
        // equal to the pose.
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
    // m_order is still that of the last step here. Entries forgotten in the loop above have a null
    // object, or carry this step's number if they were reused, so no slot is removed twice.
    for (uint32_t entry : m_order) {
        if (m_known[entry].object && m_known[entry].seenAt != m_steps) {
            step.removed.push_back(m_known[entry].slot);
            Forget(entry);
        }
    }
    // The swap must come before NoteJoints, which looks up bodies by their present place in the
    // world's array.
    std::swap(m_order, m_nextOrder);
    std::sort(step.removed.begin(), step.removed.end());
    NoteJoints(world, step);
    m_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

const BulletRecorder::KnownJoint* BulletRecorder::JointBefore(const btTypedConstraint& constraint, size_t place) const {
    if (place < m_joints.size() && m_joints[place].constraint == &constraint) return &m_joints[place];
    const auto found = m_jointAt.find(&constraint);
    return found == m_jointAt.end() ? nullptr : &m_joints[found->second];
}

// A joint whose body came anew (its shapes or mass changed) is made anew with it.
void BulletRecorder::NoteJoints(const btDiscreteDynamicsWorld& world, PhysicsLog::Step& step) {
    // Gives the slot of a body, or -1 if it isn't in the world's array, as with the fixed body
    // Bullet uses for a joint that has one body only. The pointer check guards against a place
    // that belongs to another object.
    const auto body = [this](const btRigidBody& rigid) -> int64_t {
        const int place = rigid.getWorldArrayIndex();
        if (place < 0 || static_cast<size_t>(place) >= m_order.size()) return -1;
        const Known& known = m_known[m_order[static_cast<size_t>(place)]];
        return known.object == &rigid ? static_cast<int64_t>(known.slot) : int64_t{-1};
    };
    m_nextJoints.clear();
    m_jointKept.assign(m_joints.size(), false);
    bool moved = false;   // the places of m_joints no longer those of the world's
    for (int i = 0; i < world.getNumConstraints(); ++i) {
        const btTypedConstraint* constraint = world.getConstraint(i);
        const int64_t a = body(constraint->getRigidBodyA());
        const int64_t b = body(constraint->getRigidBodyB());
        const KnownJoint* old = JointBefore(*constraint, static_cast<size_t>(i));
        // A body defined anew has another slot, so its joints fail this test: the old joint stays
        // unmarked and is logged as removed below, and a new one is added.
        if (old && old->bodyA == a && old->bodyB == b) {
            const auto at = static_cast<size_t>(old - m_joints.data());
            m_jointKept[at] = true;
            moved = moved || at != static_cast<size_t>(i);
            m_nextJoints.push_back(*old);
            continue;
        }
        // Set before the joint may be skipped, because a skipped one shifts those after it. If
        // constraint 0 is skipped, constraint 1 is kept at place 0, and the next step finds it
        // through the map.
        moved = true;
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
        m_nextJoints.push_back({constraint, out.slot, a, b});
        step.jointsAdded.push_back(out);
    }
    for (size_t j = 0; j < m_joints.size(); ++j) {
        if (!m_jointKept[j]) step.jointsRemoved.push_back(m_joints[j].slot);
    }
    std::sort(step.jointsRemoved.begin(), step.jointsRemoved.end());
    // If the last joint goes, the others keep their places, and the size alone shows that the map
    // still holds the one that went.
    moved = moved || m_nextJoints.size() != m_joints.size();
    std::swap(m_joints, m_nextJoints);
    if (!moved) return;
    m_jointAt.clear();
    for (size_t j = 0; j < m_joints.size(); ++j) m_jointAt.emplace(m_joints[j].constraint, static_cast<uint32_t>(j));
}

// Goes to the step opened last; a ray cast before the first step has none to belong to and is
// dropped. Box does the same.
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
