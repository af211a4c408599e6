/*
 * Runs a stroke from press to release. The touch area's signal enters at TouchArea_Input, which
 * starts or ends the stroke, and Update extends it in the frames between. These steps share
 * m_drawing and the line renderer, whose last point is the live end, overwritten until it lies far
 * enough from the one before. A long enough stroke passes through CreateMesh and
 * GenerateWeaponObject before the line is emptied.
 */
#include "game/drawing/pencil_line.h"

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/drawing/drawing_area.h"
#include "game/drawing/stroke_feedback.h"
#include "game/flow/client_game_settings.h"
#include "game/flow/gameplay_events.h"

using QVGameplay::TouchArea;

PencilLine::PencilLine(PencilLineAuthoring authoring)
    : m_simplifyTolerance(authoring.simplifyTolerance),
      m_physicsMat(authoring.physicsMat),
      m_lineMaterial(std::move(authoring.lineMaterial)),
      m_weightAnimCurve(std::move(authoring.weightAnimCurve)) {}

void PencilLine::Awake() {
    m_touchToken = TouchArea::Input().Connect([this](TouchArea::PressType press) { TouchArea_Input(press); });
    GameplayEvents::ClearDrawingEvent.Subscribe<&PencilLine::HandleClearDrawing>(this);
    m_stateToken = Automation::AddStateSection([this](nlohmann::json& state) {
        const LineRenderer* line = m_lineRenderer.Get();
        state["drawing"] = {{"active", m_drawing}, {"points", line ? line->PositionCount() : 0}};
    });
    // Found here rather than in Start: a press can reach the pencil in the frame it was made,
    // before its Start has run. The template puts the line renderer on the object first.
    m_lineRenderer = GetComponent<LineRenderer>();
    m_feedback = GetComponent<StrokeFeedback>();
    if (LineRenderer* line = m_lineRenderer.Get()) {
        line->SetUseWorldSpace(false);
        line->SetStartWidth(LINE_WIDTH);
        line->SetPositionCount(0);
    } else {
        Log::Error("PencilLine on \"", GetGameObject().Name(), "\" has no LineRenderer; it cannot draw");
    }
}

void PencilLine::Start() {
    m_mainCamera = Camera::Main();
    Input::Instance().SetMultiTouch(false);
}

// Awake's three registrations hold this pencil's pointer, so each is undone before the object
// goes.
void PencilLine::OnDestroy() {
    TouchArea::Input().Disconnect(m_touchToken);
    GameplayEvents::ClearDrawingEvent.Unsubscribe<&PencilLine::HandleClearDrawing>(this);
    Automation::RemoveStateSection(m_stateToken);
}

void PencilLine::Update() {
    if (m_drawing) ExtendStroke();
}

void PencilLine::TouchArea_Input(TouchArea::PressType press) {
    // Without a line renderer no stroke begins, so m_drawing stays false; ExtendStroke relies on
    // that when it dereferences the line.
    if (!m_lineRenderer) return;
    switch (press) {
        case TouchArea::PressType::DOWN: BeginStroke(); break;
        case TouchArea::PressType::UP: EndStroke(); break;
    }
}

void PencilLine::BeginStroke() {
    m_drawing = true;
    if (StrokeFeedback* feedback = m_feedback.Get()) {
        feedback->DropRejected();
        feedback->ShowLive(*m_lineRenderer, 0.0f, false);   // a new stroke starts light and pale
    }
    const Vec3 w = GetInputPos();
    if (IsPositionInRect(Input::Instance().PointerPosition(), DrawingArea::Rect())) m_inputStartPos = w;
    // The move comes before the conversion: the other way round, the origin would come out as the
    // offset from the previous stroke's place.
    GetTransform().SetPosition(m_inputStartPos);
    const Vec3 origin = GetTransform().InverseTransformPoint(m_inputStartPos);
    // Point 1 is the live end; this frame's Update puts it under the finger.
    m_lineRenderer->SetPositions({origin, origin});
}

void PencilLine::ExtendStroke() {
    LineRenderer& line = *m_lineRenderer;
    const Vec3 w = GetInputPos();
    // Outside the area the live end keeps its last place; when the finger returns it jumps there,
    // and the gap becomes one straight segment.
    if (!IsPositionInRect(Input::Instance().PointerPosition(), DrawingArea::Rect())) return;
    const int count = line.PositionCount();
    if (count < 2) return;
    const Vec3 local = GetTransform().InverseTransformPoint(w);
    line.SetPosition(count - 1, local);
    // A live end 0.004 from the fixed point is overwritten next frame; one at 0.012 is fixed. A
    // jump of 0.5 in one frame still adds a single point.
    if (glm::distance(local, line.GetPosition(count - 2)) > NEW_POINT_EVERY_X) {
        line.SetPositionCount(count + 1);   // the new live end starts where the fixed one is
    }
    if (StrokeFeedback* feedback = m_feedback.Get()) {
        // Asked quietly: a missing holder is reported once, at the release.
        if (const auto* settings = GetGameObject().GetScene().FindObjectOfType<ClientGameSettings>()) {
            const float length = CalculateApproxLength();
            // The same ratio that CreateMesh stores for the weapon: a length of 1.5 against a
            // maxDistanceForWeight of 3 evaluates the curve at 0.5.
            feedback->ShowLive(line, HeavinessAt(length / settings->aiSettings().maxDistanceForWeight),
                               length > settings->gameplaySettings().minDrawingLength);
        }
    }
}

void PencilLine::EndStroke() {
    // The finger's last move arrives with the release: it belongs to the stroke.
    if (m_drawing) ExtendStroke();
    const ClientGameSettings* settings = Settings();
    if (settings && CalculateApproxLength() > settings->gameplaySettings().minDrawingLength) {
        // CreateMesh simplifies the line in place, and GenerateWeaponObject reads the remaining
        // points for its box colliders, so the line can be emptied only after both.
        GameObject* weapon = GenerateWeaponObject(CreateMesh());
        if (StrokeFeedback* feedback = m_feedback.Get(); feedback && weapon) feedback->FlyToHand(*m_lineRenderer, *weapon);
    } else if (StrokeFeedback* feedback = m_feedback.Get(); feedback && m_drawing) {
        // Also reached when the settings are missing, whatever the length. A release after
        // ClearDrawing does not get here, since m_drawing is already false.
        feedback->Reject(*m_lineRenderer);
    }
    m_drawing = false;
    if (LineRenderer* line = m_lineRenderer.Get()) line->SetPositionCount(0);
}

void PencilLine::HandleClearDrawing() { ClearDrawing(); }

void PencilLine::ClearDrawing() {
    LineRenderer* line = m_lineRenderer.Get();
    if (!line || line->PositionCount() < 1) return;
    line->SetPositionCount(0);
    m_drawing = false;
}

Vec3 PencilLine::GetInputPos() {
    const Vec2 pointer = Input::Instance().PointerPosition();
    Camera* camera = MainCamera();
    // The stroke's start stands in for the finger, so the live end falls back onto point 0 while
    // there is no camera.
    if (!camera) return m_inputStartPos;
    return camera->ScreenToWorldPoint(Vec3(pointer, LINE_OFFSET_Z));
}

// The drawing area is a screen-space rectangle, so the camera does not change what it contains.
bool PencilLine::IsPositionInRect(Vec2 posVec, const UiRect& rect) const { return rect.Contains(posVec); }

// Sums the segments in local units: (0,0,0), (3,0,0), (3,4,0) gives 3 + 4 = 7, not the straight 5.
// Fewer than two points give 0.
float PencilLine::CalculateApproxLength() const {
    const LineRenderer* line = m_lineRenderer.Get();
    if (!line) return 0.0f;
    const std::vector<Vec3>& points = line->Positions();
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
    return length;
}

const ClientGameSettings* PencilLine::Settings() const {
    const ClientGameSettings* settings = GetGameObject().GetScene().FindObjectOfType<ClientGameSettings>();
    if (!settings) Log::Error("PencilLine: no ClientGameSettings in the scene, so no stroke can become a weapon");
    return settings;
}

Camera* PencilLine::MainCamera() {
    if (!m_mainCamera) m_mainCamera = Camera::Main();
    Camera* camera = m_mainCamera.Get();
    if (!camera && !m_reportedNoCamera) Log::Error("PencilLine: no main camera to draw in front of");
    // Finding a camera clears the flag, so losing it again is reported again.
    m_reportedNoCamera = camera == nullptr;   // said once, not every frame of a stroke
    return camera;
}
