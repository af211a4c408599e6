#include "game/army/battlefield.h"

#include "engine/render/camera.h"

namespace {
Battlefield* s_current = nullptr;
}  // namespace

Battlefield* Battlefield::Current() { return s_current; }
void Battlefield::SetCurrent(Battlefield* battlefield) { s_current = battlefield; }

std::optional<Vec3> Battlefield::MainCameraPosition() {
    if (const Camera* camera = Camera::Main()) return camera->GetTransform().Position();
    return std::nullopt;
}
