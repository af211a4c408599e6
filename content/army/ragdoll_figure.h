// Ragdoll figures: a segmented figure whose parts are rigid bodies held together by joints
// (shoulders, hips and neck as cone-twist joints), so that it falls and tumbles like a body. The
// torso is the hips the Ragdoll pushes. Registered as templates: one fallen figure per team and the
// castle's boss, bigger, in purple and gold, with a crown.
#pragma once
#include <string_view>

#include "engine/render/segmented_figure.h"

class GameObject;
class Scene;
class Transform;

struct RagdollTemplates {
    static constexpr std::string_view FRIENDLY = "Prefabs/Army/RagdollFriendly";
    static constexpr std::string_view ENEMY = "Prefabs/Army/RagdollEnemy";
    static constexpr std::string_view BOSS = "Prefabs/Army/BossRagdoll";

    static void Register();
};

// Parts as heavy as a soldier's: the push where one fell moves it a couple of units.
GameObject* BuildFallenRagdoll(Scene& scene, Transform* parent, const FigureStyle& style);
GameObject* BuildBossRagdoll(Scene& scene, Transform* parent);
