// PencilLine: turns the player's finger stroke into a weapon. While a press of the drawing area's
// touch area lasts, the finger is sampled onto a plane LINE_OFFSET_Z in front of the main camera
// into the pencil's own line renderer, which draws the stroke. The sampling runs in Update, after
// the UI has routed this frame's press and before the frame is drawn, so the live end of the ink
// sits under the finger in the very frame it moved. On release, a long enough stroke is
// simplified, built into a solid mesh with colliders under a new "DrawnWeapon" object, weighed
// by its length before simplification, and announced on WeaponCreatedEvent.
//
// The stroke lives in the line renderer, in the pencil object's local space: the pencil moves to
// the stroke's first point when a stroke begins, so point 0 is always the local origin. The
// finger leaving the drawing area pauses the stroke (it is not ended); the same identical input
// always gives the identical weapon, colliders and weight. A StrokeFeedback on the same object,
// when there is one, is told how the stroke weighs as it grows and which strokes were too short.
#pragma once
#include <optional>

#include "engine/base/curve.h"
#include "engine/base/math.h"
#include "engine/drive/automation.h"
#include "engine/physics/physics_types.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/ui_rect.h"
#include "toolkit/gameplay/touch_area.h"

class Camera;
class ClientGameSettings;
class LineRenderer;
class MeshFilter;
class StrokeFeedback;

// What a scene authors on its pencil.
struct PencilLineAuthoring {
    float simplifyTolerance = 0.01f;
    PhysicsMaterial physicsMat;      // the single convex collider of a long stroke
    MaterialPtr lineMaterial;        // the weapon mesh
    Curve weightAnimCurve;           // normalised stroke length -> 1 - weight
};

class PencilLine final : public Component {
public:
    static constexpr float DEPTH = 0.2f;                  // weapon thickness along world +z
    static constexpr float NEW_POINT_EVERY_X = 0.01f;     // world units the live end moves before it is fixed
    static constexpr float LINE_OFFSET_Z = 5.0f;          // drawing plane, in front of the camera
    static constexpr int NUM_VERTS_PER_SEGMENT = 4;
    static constexpr int MAX_NUM_COMPOUND_COLLIDERS = 100;
    static constexpr float LINE_WIDTH = 0.1f;
    static constexpr float COLLIDER_X_OVERRIDE = 2.0f;

    explicit PencilLine(PencilLineAuthoring authoring = {});

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void TouchArea_Input(QVGameplay::TouchArea::PressType press);
    void HandleClearDrawing();
    void ClearDrawing();

    Vec3 GetInputPos();
    bool IsPositionInRect(Vec2 posVec, const UiRect& rect) const;
    float CalculateApproxLength() const;

    // The steps of a finished stroke, in the order the release runs them.
    MeshPtr CreateMesh();
    GameObject* GenerateWeaponObject(MeshPtr meshToApply);
    static Vec3 GetLowestPointOnMesh(const Mesh& meshToCheck);
    void GenerateColliders(MeshFilter& meshFilter);

    bool Drawing() const { return m_drawing; }
    float LinePointCountBeforeSimplify() const { return m_linePointCountBeforeSimplify; }
    LineRenderer* Line() const { return m_lineRenderer.Get(); }
    // The weapon's weight rule: 1 - weight of a stroke of this length, as a fraction of
    // maxDistanceForWeight. The live ink shows it while the stroke grows.
    float HeavinessAt(float normalisedLength) const { return m_weightAnimCurve.Evaluate(normalisedLength); }

private:
    void BeginStroke();
    void ExtendStroke();
    void EndStroke();
    const ClientGameSettings* Settings() const;
    Camera* MainCamera();

    float m_simplifyTolerance;
    PhysicsMaterial m_physicsMat;
    MaterialPtr m_lineMaterial;
    Curve m_weightAnimCurve;
    Ref<LineRenderer> m_lineRenderer;
    Ref<StrokeFeedback> m_feedback;   // optional: the live weight and the rejected stroke's shake
    Ref<Camera> m_mainCamera;
    Vec3 m_inputStartPos{0.0f};
    bool m_drawing = false;
    float m_linePointCountBeforeSimplify = 0.0f;
    bool m_reportedNoCamera = false;

    Signal<QVGameplay::TouchArea::PressType>::Token m_touchToken = 0;
    Automation::Token m_stateToken = 0;
};
