// Soldier templates: the friendly and the enemy soldier and the ragdoll left where one falls. A
// soldier is a segmented figure in its team's colours on a kinematic rigid body, with a body
// collider tagged "Body" on its team's body layer, a navigation agent (off while it stands) and a
// navigation obstacle (on while it stands). The friendly carries the selection ring at its feet;
// the enemy holds all four authored weapons, hidden, and shows the one the level gives it.
#pragma once
#include "engine/scene/templates.h"

namespace SoldierTemplates {

constexpr float BODY_RADIUS = 0.3f;

GameObject* BuildFriendly(Scene& scene, Transform* parent);
GameObject* BuildEnemy(Scene& scene, Transform* parent);
GameObject* BuildRagdoll(Scene& scene, Transform* parent);

}  // namespace SoldierTemplates
