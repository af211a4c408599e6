/*
 * Turns the colliders below a root into a navigation polygon mesh with height detail. Gather
 * reduces them to boxes of triangles in the root's space, and BakeNavMesh sends those through the
 * Recast steps, from height spans to regions, contours and polygons. Every step reads what the one
 * before it produced, so the first failure ends the run. The result is copied into a NavMeshData,
 * because the Recast objects are freed when the function returns; a failed or empty bake is logged
 * and gives null.
 */
#include "engine/nav/detour/detour_bake.h"

#include <cmath>
#include <memory>
#include <type_traits>

#include <Recast.h>

#include "engine/base/log.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"

namespace {

// The Recast revision the web build compiles returns nothing from rcRasterizeTriangles (it logs a
// failure through the context); Debian's returns whether it succeeded.
template <class... Args>
bool RasterizeTriangles(Args&&... args) {
    // Settled at compile time: the branch not taken depends on Args and is never instantiated, so
    // returning a void call there cannot break the build.
    if constexpr (std::is_void_v<decltype(rcRasterizeTriangles(args...))>) {
        rcRasterizeTriangles(args...);
        return true;
    } else {
        return rcRasterizeTriangles(args...);
    }
}

// Detour refuses to build a tile with more than six vertices per polygon, so this cannot be
// raised.
constexpr int VERTS_PER_POLY = 6;
constexpr unsigned short WALK_FLAG = 1;   // Detour's default filter passes only polygons with a flag

// Three floats per vertex and three indices per triangle; walkable runs parallel to the triangles
// and must grow with them.
struct Geometry {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> walkable;   // per triangle: 1 from walkable sources
};

// A box's twelve triangles, wound so that Recast sees their normals pointing out of the box.
void AddBox(Geometry& geometry, const Transform& root, const Transform& object, const Vec3& size, const Vec3& center,
            bool walkable) {
    const Vec3 half = size * 0.5f;
    // Indices count vertices, not floats: with one box already stored, 24 floats give a base of 8.
    const int base = static_cast<int>(geometry.verts.size() / 3);
    Vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: i = 5 (binary 101) is the corner at +x, -y, +z.
        const Vec3 local = center + Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        corners[i] = root.InverseTransformPoint(object.TransformPoint(local));
        geometry.verts.insert(geometry.verts.end(), {corners[i].x, corners[i].y, corners[i].z});
    }
    const Vec3 middle = root.InverseTransformPoint(object.TransformPoint(center));
    // Rows list a face's corners in ring order, so the two triangles cut from it share the
    // diagonal from the first to the third corner.
    static const int FACES[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& face : FACES) {
        const int quads[2][3] = {{face[0], face[1], face[2]}, {face[0], face[2], face[3]}};
        for (const auto& tri : quads) {
            int a = tri[0], b = tri[1], c = tri[2];
            const Vec3 normal = glm::cross(corners[b] - corners[a], corners[c] - corners[a]);
            // A normal pointing towards the middle of the box means the winding is reversed. For
            // an unrotated box, corners 2, 3, 7 of the top give a normal along -y, so b and c
            // swap. Testing the transformed corners also covers mirroring scales; a top wound the
            // wrong way would fail the slope test.
            if (glm::dot(normal, (corners[a] + corners[b] + corners[c]) / 3.0f - middle) < 0.0f) std::swap(b, c);
            geometry.tris.insert(geometry.tris.end(), {base + a, base + b, base + c});
            geometry.walkable.push_back(walkable ? 1 : 0);
        }
    }
}

Geometry Gather(const GameObject& root) {
    Geometry geometry;
    const Transform& rootTransform = root.GetTransform();
    for (const NavMeshSource* source : root.GetComponentsInChildren<NavMeshSource>(true)) {
        const GameObject& object = source->GetGameObject();
        for (const Collider* collider : object.GetComponents<Collider>()) {
            if (collider->IsTrigger()) continue;
            Vec3 size(0.0f);
            switch (collider->GetShape()) {
                case Collider::Shape::Box: size = static_cast<const BoxCollider*>(collider)->Size(); break;
                // A sphere is baked as the cube around it: radius 0.5 gives a box of 1 by 1 by 1.
                case Collider::Shape::Sphere: size = Vec3(static_cast<const SphereCollider*>(collider)->Radius() * 2.0f); break;
                // A mesh is baked as its bounding box in the object's space, not as its triangles.
                // With low (0, 0, 0) and high (4, 2, 6) the size is (4, 2, 6) and the middle, (2,
                // 1, 3), is added to the collider's center.
                case Collider::Shape::Mesh: {
                    const auto& vertices = static_cast<const MeshCollider*>(collider)->Vertices();
                    if (vertices.empty()) continue;
                    Vec3 low = vertices.front(), high = vertices.front();
                    for (const Vec3& v : vertices) {
                        low = glm::min(low, v);
                        high = glm::max(high, v);
                    }
                    AddBox(geometry, rootTransform, object.GetTransform(), high - low,
                           collider->Center() + (low + high) * 0.5f, source->Walkable());
                    continue;
                }
            }
            AddBox(geometry, rootTransform, object.GetTransform(), size, collider->Center(), source->Walkable());
        }
    }
    return geometry;
}

// Frees its value on whichever path leaves the scope. Copying one would free the value twice, so
// keep these as locals.
template <class T, class F>
struct Owned {
    T* value;
    F free;
    ~Owned() { free(value); }
};

}  // namespace

NavMeshHandle BakeNavMesh(const GameObject& root, const NavBakeSettings& settings) {
    Geometry geometry = Gather(root);
    const int vertCount = static_cast<int>(geometry.verts.size() / 3);
    const int triCount = static_cast<int>(geometry.tris.size() / 3);
    // Has to come before rcCalcBounds, which reads the first vertex without checking the count.
    if (triCount == 0) {
        Log::Error("navigation bake of \"", root.Name(), "\": no NavMeshSource with a collider below it");
        return nullptr;
    }

    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.maxSlope;
    // Cell counts round to the cautious side: height and radius up, climb down. With cells 0.3
    // high, a height of 2.0 becomes 7 cells and a climb of 0.4 becomes 1.
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.maxClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
    config.maxSimplificationError = 1.3f;
    // Areas are in cells: at a cell size of 0.25, 64 cells are 4 square units and 400 cells are
    // 25.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = VERTS_PER_POLY;
    config.detailSampleDist = 6.0f * config.cs;
    config.detailSampleMaxError = config.ch;
    rcCalcBounds(geometry.verts.data(), vertCount, config.bmin, config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    // Walkable sources keep the triangles flat enough to stand on; obstacles get none.
    std::vector<unsigned char> areas(static_cast<size_t>(triCount), RC_NULL_AREA);
    rcContext context(false);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, geometry.verts.data(), vertCount,
                            geometry.tris.data(), triCount, areas.data());
    // Has to follow the marking, which would make the flat tops of obstacles walkable again. The
    // triangles stay in the geometry, so obstacles still take up space in the heightfield.
    for (int i = 0; i < triCount; ++i) {
        if (!geometry.walkable[static_cast<size_t>(i)]) areas[static_cast<size_t>(i)] = RC_NULL_AREA;
    }

    Owned<rcHeightfield, void (*)(rcHeightfield*)> solid{rcAllocHeightfield(), rcFreeHeightField};
    Owned<rcCompactHeightfield, void (*)(rcCompactHeightfield*)> compact{rcAllocCompactHeightfield(),
                                                                       rcFreeCompactHeightfield};
    Owned<rcContourSet, void (*)(rcContourSet*)> contours{rcAllocContourSet(), rcFreeContourSet};
    Owned<rcPolyMesh, void (*)(rcPolyMesh*)> mesh{rcAllocPolyMesh(), rcFreePolyMesh};
    Owned<rcPolyMeshDetail, void (*)(rcPolyMeshDetail*)> detail{rcAllocPolyMeshDetail(), rcFreePolyMeshDetail};

    // Eroding by the agent's radius keeps polygons that far from walls and edges, so later path
    // searches can treat an agent as a point.
    const bool built =
        rcCreateHeightfield(&context, *solid.value, config.width, config.height, config.bmin, config.bmax, config.cs,
                            config.ch) &&
        RasterizeTriangles(&context, geometry.verts.data(), vertCount, geometry.tris.data(), areas.data(), triCount,
                           *solid.value, config.walkableClimb) &&
        [&] {
            // Goes first because it can make spans walkable again, which would undo the two
            // filters after it. It also lets agents step onto an obstacle no more than
            // walkableClimb cells above walkable ground. The filters return nothing, hence the
            // lambda that returns true to continue the chain.
            rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid.value);
            rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid.value);
            rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid.value);
            return true;
        }() &&
        rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid.value,
                                  *compact.value) &&
        rcErodeWalkableArea(&context, config.walkableRadius, *compact.value) &&
        rcBuildDistanceField(&context, *compact.value) &&
        rcBuildRegions(&context, *compact.value, 0, config.minRegionArea, config.mergeRegionArea) &&
        rcBuildContours(&context, *compact.value, config.maxSimplificationError, config.maxEdgeLen, *contours.value) &&
        rcBuildPolyMesh(&context, *contours.value, config.maxVertsPerPoly, *mesh.value) &&
        rcBuildPolyMeshDetail(&context, *mesh.value, *compact.value, config.detailSampleDist,
                              config.detailSampleMaxError, *detail.value);
    const rcPolyMesh& polys = *mesh.value;
    // The steps can all succeed and still leave no polygon, for instance when every surface is too
    // steep.
    if (!built || polys.npolys == 0) {
        Log::Error("navigation bake of \"", root.Name(), "\": Recast found no walkable ground");
        return nullptr;
    }

    auto data = std::make_shared<NavMeshData>();
    data->settings = settings;
    data->vertCount = polys.nverts;
    data->polyCount = polys.npolys;
    data->vertsPerPoly = polys.nvp;
    data->verts.assign(polys.verts, polys.verts + polys.nverts * 3);
    // A polygon takes nvp vertex indices followed by nvp neighbour entries, 12 values with six
    // vertices per polygon.
    data->polys.assign(polys.polys, polys.polys + polys.npolys * polys.nvp * 2);
    data->areas.assign(polys.areas, polys.areas + polys.npolys);
    data->flags.assign(static_cast<size_t>(polys.npolys), 0);
    for (int i = 0; i < polys.npolys; ++i) {
        if (polys.areas[i] == RC_WALKABLE_AREA) data->flags[static_cast<size_t>(i)] = WALK_FLAG;
    }
    for (int i = 0; i < 3; ++i) {
        data->bmin[i] = polys.bmin[i];
        data->bmax[i] = polys.bmax[i];
    }
    const rcPolyMeshDetail& heights = *detail.value;
    // Four values per polygon: first vertex, vertex count, first triangle, triangle count. A
    // detail triangle also takes four: three indices and its edge flags.
    data->detailMeshes.assign(heights.meshes, heights.meshes + heights.nmeshes * 4);
    data->detailVerts.assign(heights.verts, heights.verts + heights.nverts * 3);
    data->detailTris.assign(heights.tris, heights.tris + heights.ntris * 4);
    data->detailVertCount = heights.nverts;
    data->detailTriCount = heights.ntris;
    return data;
}
