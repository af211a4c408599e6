/*
 * Turns a scene into one frame of draw lists. Build empties the lists, takes the view from the
 * main camera, gathers meshes, lines, sprites, blob shadows and particles, and sorts the blended
 * lists once they are full. The returned frame belongs to the builder and is refilled by the next
 * Build; its mesh draws hold raw pointers, so those meshes must outlive its use.
 */
#include "engine/render/render_frame.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/blob_shadow.h"
#include "engine/render/camera_shake.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles.h"
#include "engine/scene/scene.h"

namespace {

// Measures along the camera's forward direction, not in a straight line, so points on a plane
// facing the camera share one depth and points behind it come out negative.
float DepthOf(const Camera& camera, const Vec3& world) {
    const Transform& t = camera.GetTransform();
    return glm::dot(world - t.Position(), t.Forward());
}

// The sort is stable, so draws of equal depth stay in the order they were added.
template <class T>
void SortBackToFront(std::vector<T>& draws) {
    std::stable_sort(draws.begin(), draws.end(), [](const T& a, const T& b) { return a.depth > b.depth; });
}

// Gives the direction across the strip at point i, at right angles to both the line's run and the
// way to the camera, so the strip faces the eye. The tangent spans both neighbours, or one at an
// end. Where points coincide or the line runs straight at the camera the cross product vanishes,
// and the previous side is reused instead of dividing by zero.
Vec3 SideAt(const std::vector<Vec3>& p, size_t i, const Vec3& cameraPosition, const Vec3& previousSide) {
    const Vec3 ahead = i + 1 < p.size() ? p[i + 1] : p[i];
    const Vec3 behind = i > 0 ? p[i - 1] : p[i];
    const Vec3 tangent = ahead - behind;
    const Vec3 side = glm::cross(tangent, cameraPosition - p[i]);
    const float length = glm::length(side);
    return length > 1e-9f ? side / length : previousSide;
}

}  // namespace

void FrameBuilder::BuildLineStrip(const LineRenderer& line, const Vec3& cameraPosition, Mesh& into) {
    const std::vector<Vec3> points = line.WorldPositions();
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<uint32_t> triangles;
    vertices.reserve(points.size() * 2);
    Vec3 side(1.0f, 0.0f, 0.0f);
    for (size_t i = 0; i < points.size(); ++i) {
        side = SideAt(points, i, cameraPosition, side);
        const float half = line.WidthAt(static_cast<int>(i)) * 0.5f;
        vertices.push_back(points[i] + side * half);
        vertices.push_back(points[i] - side * half);
        const Vec3 toCamera = cameraPosition - points[i];
        const Vec3 n = glm::length(toCamera) > 1e-9f ? glm::normalize(toCamera) : Vec3(0.0f, 0.0f, -1.0f);
        normals.push_back(n);
        normals.push_back(n);
        if (i + 1 < points.size()) {
            // Point i owns vertices 2i and 2i + 1, so these four are the corners of the piece up
            // to the next point. For i = 1 the triangles are 2, 4, 3 and 3, 4, 5.
            const uint32_t a = static_cast<uint32_t>(2 * i);
            triangles.insert(triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }
    }
    // Vertices go first: the other two lists are checked against them, and setting them also
    // updates the bounds that AddLines reads for depth.
    into.SetVertices(std::move(vertices));
    into.SetNormals(std::move(normals));
    into.SetTriangles(std::move(triangles));
}

const RenderFrame& FrameBuilder::Build(const Scene& scene) {
    m_frame.opaque.clear();
    m_frame.sprites.clear();
    m_frame.transparent.clear();
    m_frame.overUi.clear();
    m_frame.particles.clear();
    m_frame.lighting = RenderSettings::Current();
    const Camera* camera = Camera::Main();
    m_frame.hasCamera = camera != nullptr;
    // Without a camera the lists stay empty and the view keeps its earlier value, so hasCamera
    // must be checked before the view is used.
    if (!camera) return m_frame;

    // The shake moves the eye in its own axes: the view matrix looks down -z, so forward is -z there.
    const Vec3 shake = CameraShake::Instance().Offset();
    // Moving the eye one way shifts the world the other way, hence the minus sign: a shake of
    // (0.1, 0, 0.2) translates view space by (-0.1, 0, 0.2).
    const Mat4 view = glm::translate(Mat4(1.0f), -Vec3(shake.x, shake.y, -shake.z)) * camera->ViewMatrix();
    const Transform& eye = camera->GetTransform();
    // The same offset in world axes, so that the eye position agrees with the shaken view matrix.
    const Vec3 eyePosition = eye.Position() + eye.Right() * shake.x + eye.Up() * shake.y + eye.Forward() * shake.z;
    m_frame.view = {view, camera->ProjectionMatrix(), eyePosition, camera->PixelRect(), camera->ClearMode(), camera->BackgroundColor()};

    for (const MeshRenderer* renderer : scene.FindObjectsOfType<MeshRenderer>()) {
        if (!renderer->Enabled()) continue;
        const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
        if (!filter || !filter->GetMesh() || filter->GetMesh()->Triangles().empty()) continue;
        const Material& material = renderer->CurrentMaterial();
        const Transform& t = renderer->GetTransform();
        // Depth is taken at the object's position from the unshaken camera; the shake would shift
        // all depths equally and leave the order alone.
        Add({filter->GetMesh().get(), t.LocalToWorldMatrix(), material.color, material.lit, DepthOf(*camera, t.Position())}, material);
    }
    AddLines(scene, *camera);
    AddSprites(scene, *camera);
    AddParticles();
    SortBackToFront(m_frame.sprites);
    SortBackToFront(m_frame.transparent);
    SortBackToFront(m_frame.overUi);
    return m_frame;
}

void FrameBuilder::Add(const MeshDraw& draw, const Material& material) {
    // Tested first, so an overUi material lands in that list whether it is transparent or not.
    if (material.overUi) {
        m_frame.overUi.push_back(draw);
    } else {
        (material.Transparent() ? m_frame.transparent : m_frame.opaque).push_back(draw);
    }
}

void FrameBuilder::AddLines(const Scene& scene, const Camera& camera) {
    size_t used = 0;
    const Vec3 eye = camera.GetTransform().Position();
    for (const LineRenderer* line : scene.FindObjectsOfType<LineRenderer>()) {
        if (!line->Enabled() || line->PositionCount() < 2) continue;
        // Line meshes are reused from frame to frame, the nth drawn line filling the nth mesh.
        // Growing the vector moves only the shared pointers, so draws already added still point at
        // their meshes.
        if (used == m_lineMeshes.size()) m_lineMeshes.push_back(std::make_shared<Mesh>());
        Mesh& mesh = *m_lineMeshes[used++];
        BuildLineStrip(*line, eye, mesh);
        const Material& material = line->CurrentMaterial();
        // The strip's vertices are already in world space, hence the identity matrix.
        Add({&mesh, Mat4(1.0f), material.color, material.lit, DepthOf(camera, mesh.GetBounds().center)}, material);
    }
    // Lets go of the meshes that no line used this time.
    m_lineMeshes.resize(used);
}

// Soft specks blend well enough in any order, so they are not sorted.
void FrameBuilder::AddParticles() {
    const Particles& pool = Particles::Instance();
    if (pool.LiveCount() == 0) return;
    for (const Particle& p : pool.Slots()) {
        if (p.Alive()) m_frame.particles.push_back({p.position, p.CurrentSize(), p.CurrentColor()});
    }
}

void FrameBuilder::AddSprites(const Scene& scene, const Camera& camera) {
    for (const SpriteRenderer* sprite : scene.FindObjectsOfType<SpriteRenderer>()) {
        if (!sprite->Enabled()) continue;
        const Transform& t = sprite->GetTransform();
        const Mat4 model = glm::scale(t.LocalToWorldMatrix(), Vec3(sprite->Size(), 1.0f));
        m_frame.sprites.push_back({model, sprite->GetColor(), sprite->Shape(), sprite->RingThickness(), DepthOf(camera, t.Position())});
    }
    for (const BlobShadow* shadow : scene.FindObjectsOfType<BlobShadow>()) {
        if (!shadow->Enabled()) continue;
        const Vec3 p = shadow->GetTransform().Position();
        const float height = std::max(p.y - shadow->GroundHeight(), 0.0f);
        // Fades from 1 on the ground to 0 at FADE_HEIGHT. At half that height the shadow has half
        // its opacity and 0.6 + 0.2 = 0.8 of its full diameter.
        const float fade = 1.0f - std::min(height / BlobShadow::FADE_HEIGHT, 1.0f);
        if (fade <= 0.0f) continue;
        const float diameter = shadow->Radius() * 2.0f * (0.6f + 0.4f * fade);
        const Vec3 ground(p.x, shadow->GroundHeight() + 0.01f, p.z);   // just above, so it never fights the ground
        // The quarter turn about x lays the sprite's x-y plane flat on the ground.
        Mat4 model = glm::translate(Mat4(1.0f), ground) * glm::rotate(Mat4(1.0f), Mathf::PI * 0.5f, Vec3(1, 0, 0));
        model = glm::scale(model, Vec3(diameter, diameter, 1.0f));
        const Color color(0.1f, 0.12f, 0.2f, shadow->Opacity() * fade);
        // Shadows lie under everything else that is blended: draw them first.
        m_frame.sprites.push_back({model, color, SpriteShape::SoftDisc, 0.0f, DepthOf(camera, ground) + 1000.0f});
    }
}
