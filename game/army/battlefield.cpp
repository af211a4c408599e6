/*
 * Holds the current battlefield, a pointer it does not own and whose setter must clear it, and
 * answers the questions that need no particular implementation.
 */
#include "game/army/battlefield.h"

#include "engine/render/camera.h"
#include "engine/scene/transform.h"

namespace {
Battlefield* s_current = nullptr;
}  // namespace

Battlefield* Battlefield::Current() { return s_current; }
void Battlefield::SetCurrent(Battlefield* battlefield) { s_current = battlefield; }

// Without a safe line the answer is false.
bool Battlefield::IsPastSafeZone(const Transform& transform) const {
    const std::optional<float> line = SafeLineZ();
    return line && transform.Position().z > *line;
}

std::optional<Vec3> Battlefield::MainCameraPosition() {
    if (const Camera* camera = Camera::Main()) return camera->GetTransform().Position();
    return std::nullopt;
}
