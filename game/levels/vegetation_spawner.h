// VegetationSpawner: scatters a few random plants over a patch of a stage's ground when the stage
// is built, so that no two clones of a stage look quite alike. The patch is the half-size of its
// box collider's world bounds around the spawner (the box's own centre is not used).
#pragma once
#include <vector>

#include "core/base_behaviour.h"
#include "engine/base/bounds.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"

class BoxCollider;

class VegetationSpawner final : public QVCore::BaseBehaviour {
public:
    static constexpr int MIN_NUM_VEG = 2;
    static constexpr int MAX_NUM_VEG = 5;

    void SetVegObjects(std::vector<TemplateBuilder> vegObjects) { m_vegObjects = std::move(vegObjects); }
    void SetBoxCollider(BoxCollider* box) { m_boxCollider = box; }

    void Start() override;
    static Vec3 RandomPointInBounds(const Bounds& bounds);

private:
    std::vector<TemplateBuilder> m_vegObjects;
    Ref<BoxCollider> m_boxCollider;
};
