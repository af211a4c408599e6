// Soldier parts: the small pieces a soldier template carries besides its figure: the floating
// health bar, the selection ring on the ground that marks the next soldier to be armed, and the
// burst of sparks shown when a soldier gets its weapon.
#pragma once
#include "engine/render/color.h"

class GameObject;
class Scene;
class Transform;

struct SoldierParts {
    static constexpr float HEALTH_BAR_HEIGHT = 1.65f;   // over the head of a figure 1.2 tall
    static constexpr float HEALTH_BAR_WIDTH = 0.9f;
    static constexpr float HEALTH_BAR_THICKNESS = 0.15f;
};

// Inactive until the battle starts; its HealthBar is on the returned object.
GameObject* BuildHealthBar(Scene& scene, Transform& soldier, const Color& fill);
GameObject* BuildSelectionRing(Scene& scene, Transform& soldier);
GameObject* BuildEquippedEffect(Scene& scene, Transform& soldier);
