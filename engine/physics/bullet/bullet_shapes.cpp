/*
 * Turns a collider into a convex Bullet shape with its scale baked in, and computes the pose that
 * shape takes in the world. BuildShape picks the shape by collider kind and gathers in one offset
 * what the shape itself does not hold: a hull's centroid and the collider's centre. ShapePose
 * later rotates that offset without scaling it, so a change of scale needs a new build.
 */
#include "engine/physics/bullet/bullet_shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/bullet/hull_candidates.h"
#include "engine/physics/collider.h"

namespace {

constexpr float BOX_MARGIN = 0.04f;
constexpr float HULL_MARGIN = 0.01f;
constexpr float EXACT_MARGIN = 0.001f;

// With no vertices, centroid is left as the caller set it, which also avoids dividing by zero.
std::unique_ptr<btConvexShape> BuildHull(const MeshCollider& mesh, const Vec3& scale, float margin, Vec3& centroid) {
    const std::vector<Vec3>& vertices = mesh.Vertices();
    if (vertices.empty()) {
        Log::Error("mesh collider on \"", mesh.GetGameObject().Name(), "\" has no vertices; it is a tiny sphere");
        return std::make_unique<btSphereShape>(0.01f);
    }
    centroid = Vec3(0.0f);
    for (const Vec3& v : vertices) centroid += v * scale;
    centroid /= static_cast<float>(vertices.size());
    std::vector<Vec3> centred;
    centred.reserve(vertices.size());
    for (const Vec3& v : vertices) centred.push_back(v * scale - centroid);
    auto hull = std::make_unique<btConvexHullShape>();
    // The centroid stays that of every vertex; only the building skips the inner ones.
    for (const Vec3& v : HullCandidates(centred)) hull->addPoint(ToBt(v), false);
    hull->setMargin(margin);
    hull->optimizeConvexHull();
    hull->recalcLocalAabb();   // after the margin: the cached box includes it
    return hull;
}

}  // namespace

BuiltShape BuildShape(const Collider& collider, bool exact) {
    BuiltShape built;
    // Kept with its sign, because Sync compares it with LossyScale to decide on a rebuild; only
    // the sizes use the absolute value.
    built.scale = collider.GetTransform().LossyScale();
    const Vec3 scale = glm::abs(built.scale);
    switch (collider.GetShape()) {
        case Collider::Shape::Box: {
            const Vec3 half = glm::max(glm::abs(static_cast<const BoxCollider&>(collider).Size()) * scale * 0.5f,
                                       Vec3(1e-4f));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // At most half the thinnest half extent: half extents of (1, 1, 0.02) give 0.01, not
            // 0.04.
            box->setMargin(std::min(exact ? EXACT_MARGIN : BOX_MARGIN, std::min({half.x, half.y, half.z}) * 0.5f));
            built.shape = std::move(box);
            break;
        }
        case Collider::Shape::Sphere: {
            // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2)
            // gives 1.5.
            const float radius = std::abs(static_cast<const SphereCollider&>(collider).Radius()) *
                                 std::max({scale.x, scale.y, scale.z});
            built.shape = std::make_unique<btSphereShape>(std::max(radius, 1e-4f));
            break;
        }
        case Collider::Shape::Mesh: {
            Vec3 centroid(0.0f);
            built.shape = BuildHull(static_cast<const MeshCollider&>(collider), scale, exact ? EXACT_MARGIN : HULL_MARGIN, centroid);
            built.offset = centroid;
            break;
        }
    }
    // Added, not assigned, since a mesh has already put its centroid here.
    built.offset += collider.Center() * built.scale;
    return built;
}

btTransform ShapePose(const Vec3& offset, const Vec3& position, const Quat& rotation) {
    return MakeBtTransform(position + rotation * offset, rotation);
}

btTransform ShapeWorldPose(const Collider& collider, const Vec3& offset) {
    const Transform& t = collider.GetTransform();
    return ShapePose(offset, t.Position(), t.Rotation());
}
