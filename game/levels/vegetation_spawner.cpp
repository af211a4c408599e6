/*
 * Picks plants at random from a list of templates and instantiates them under the spawner, each
 * moved to a random offset within the collider's extents and turned about the vertical axis. An
 * empty list or a missing collider leaves the ground bare.
 */
#include "game/levels/vegetation_spawner.h"

#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

Vec3 VegetationSpawner::RandomPointInBounds(const Bounds& bounds) {
    // The height offset is zero, so plants stand level with the spawner; an x extent of 3 gives
    // offsets from -3 to 3.
    return {Random::Range(-bounds.extents.x, bounds.extents.x), 0.0f, Random::Range(-bounds.extents.z, bounds.extents.z)};
}

void VegetationSpawner::Start() {
    if (m_vegObjects.empty() || !m_boxCollider) return;
    const Bounds bounds = m_boxCollider->WorldBounds();
    const int n = Random::Range(MIN_NUM_VEG, MAX_NUM_VEG);
    for (int i = 0; i <= n; ++i) {
        const TemplateBuilder& plant = m_vegObjects[static_cast<size_t>(Random::Range(0, static_cast<int>(m_vegObjects.size())))];
        GameObject* clone = GetGameObject().GetScene().Instantiate(plant, &GetTransform());
        if (!clone) continue;
        clone->GetTransform().SetPosition(GetTransform().Position() + RandomPointInBounds(bounds));
        clone->GetTransform().SetEulerAngles({0.0f, static_cast<float>(Random::Range(0, 180)), 0.0f});
    }
}
