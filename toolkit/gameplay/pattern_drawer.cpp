#include "toolkit/gameplay/pattern_drawer.h"

#include "engine/render/line_renderer.h"
#include "engine/scene/game_object.h"
#include "toolkit/gameplay/pattern_movement.h"

namespace QVGameplay {

void PatternDrawer::Start() {
    for (PatternMovement* movement : GetGameObject().GetComponents<PatternMovement>()) {
        if (movement->PatternType() != PatternMovement::TYPE::POSITION) continue;
        LineRenderer* line = MakeDrawingLine(*this, m_style);
        if (!line) continue;
        // The ends are local positions of what moves, so they are in its parent's space.
        const Transform* space = movement->MovementTransform().Parent();
        auto world = [space](const Vec3& p) { return space ? space->TransformPoint(p) : p; };
        SetWorldPoints(*line, {world(movement->Initial()), world(movement->End())});
    }
}

}  // namespace QVGameplay
