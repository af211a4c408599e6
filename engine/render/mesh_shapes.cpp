/*
 * Generates box, sphere, cylinder and plane meshes. Each shape function adds corners with their
 * normals to a Builder, joins them by index with an outward direction that settles the winding,
 * and finishes by moving the arrays into a new Mesh. Corners are shared where shading should be
 * smooth and repeated where faces need different normals.
 */
#include "engine/render/mesh_shapes.h"

#include <cmath>

namespace {

// Builds a mesh from triangles whose facing is given by an outward hint, so each shape below
// only lists corners and never has to get the winding right by hand.
struct Builder {
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<uint32_t> indices;

    uint32_t Add(const Vec3& p, const Vec3& n) {
        vertices.push_back(p);
        normals.push_back(n);
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c, const Vec3& outward) {
        const Vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // A cross product against outward means the corners run the wrong way round, and swapping
        // two reverses them. With a at the origin, b at (1,0,0) and c at (0,0,1) it is (0,-1,0),
        // so an outward of +y swaps b and c.
        if (glm::dot(face, outward) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, const Vec3& outward) {   // a b c d around
        Triangle(a, b, c, outward);
        Triangle(a, c, d, outward);
    }
    MeshPtr Finish() {
        auto mesh = std::make_shared<Mesh>();
        // Vertices go first, because the mesh checks both other lists against their count.
        mesh->SetVertices(std::move(vertices));
        mesh->SetTriangles(std::move(indices));
        mesh->SetNormals(std::move(normals));
        return mesh;
    }
};

}  // namespace

namespace MeshShapes {

MeshPtr Box(const Vec3& size) {
    Builder b;
    const Vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            Vec3 n(0.0f);
            n[axis] = sign;
            Vec3 u(0.0f), v(0.0f);
            // The other two axes, taken cyclically, span the face: for y, u is z and v is x. Every
            // face adds its own four corners, 24 in all, which keeps the edges hard.
            u[(axis + 1) % 3] = 1.0f;
            v[(axis + 2) % 3] = 1.0f;
            const Vec3 c = n * h;
            const Vec3 du = u * h, dv = v * h;
            const uint32_t i0 = b.Add(c - du - dv, n), i1 = b.Add(c + du - dv, n);
            const uint32_t i2 = b.Add(c + du + dv, n), i3 = b.Add(c - du + dv, n);
            b.Quad(i0, i1, i2, i3, n);
        }
    }
    return b.Finish();
}

MeshPtr Sphere(float radius, int segments) {
    Builder b;
    // With a single ring both pole tests below would skip every triangle.
    const int rings = std::max(segments / 2, 2);
    segments = std::max(segments, 3);
    for (int r = 0; r <= rings; ++r) {
        const float phi = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        // Runs one past the last segment, so the seam has its own column and indexing never wraps:
        // 16 segments give 9 rows of 17 vertices.
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            b.Add(n * radius, n);
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = static_cast<uint32_t>(r) * row + static_cast<uint32_t>(s);
            const Vec3 outward = b.normals[a] + b.normals[a + row + 1];
            // In the first row a and a + 1 both sit on the pole, so this half would have no area;
            // the last row has the same at its lower corners.
            if (r > 0) b.Triangle(a, a + 1, a + row + 1, outward);
            if (r < rings - 1) b.Triangle(a, a + row + 1, a + row, outward);
        }
    }
    return b.Finish();
}

MeshPtr Cylinder(float radius, float height, int segments) {
    Builder b;
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    for (float sign : {-1.0f, 1.0f}) {   // caps
        const Vec3 n(0.0f, sign, 0.0f);
        const uint32_t centre = b.Add(Vec3(0.0f, sign * h, 0.0f), n);
        for (int s = 0; s < segments; ++s) {
            const float t0 = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            const float t1 = 2.0f * Mathf::PI * static_cast<float>(s + 1) / static_cast<float>(segments);
            const uint32_t a = b.Add(Vec3(std::cos(t0) * radius, sign * h, std::sin(t0) * radius), n);
            const uint32_t c = b.Add(Vec3(std::cos(t1) * radius, sign * h, std::sin(t1) * radius), n);
            b.Triangle(centre, a, c, n);
        }
    }
    // The wall adds its own rim vertices with sideways normals, so the caps keep a hard edge. With
    // 16 segments each cap holds 33 vertices and first is 66.
    const uint32_t first = static_cast<uint32_t>(b.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float t = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        const Vec3 n(std::cos(t), 0.0f, std::sin(t));
        b.Add(Vec3(n.x * radius, -h, n.z * radius), n);
        b.Add(Vec3(n.x * radius, h, n.z * radius), n);
    }
    for (int s = 0; s < segments; ++s) {
        const uint32_t a = first + static_cast<uint32_t>(2 * s);
        // Corners go around the quad: bottom, top, next top, next bottom.
        b.Quad(a, a + 1, a + 3, a + 2, b.normals[a] + b.normals[a + 2]);
    }
    return b.Finish();
}

MeshPtr Plane(const Vec2& size) {
    Builder b;
    const Vec3 n(0.0f, 1.0f, 0.0f);
    const float x = size.x * 0.5f, z = size.y * 0.5f;
    const uint32_t a = b.Add({-x, 0, -z}, n), c = b.Add({x, 0, -z}, n), d = b.Add({x, 0, z}, n), e = b.Add({-x, 0, z}, n);
    b.Quad(a, c, d, e, n);
    return b.Finish();
}

}  // namespace MeshShapes
