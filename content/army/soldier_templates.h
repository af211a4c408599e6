// The soldier templates: a low-poly figure in its team's colours on a physical body tagged "Body"
// on its side's body layer, with a navigation agent and obstacle, the legs' and celebration
// animations, the arm that swings the weapon held forward in its hand, the floating health bar
// and its AI states. A friendly also has the selection ring and the sparks of being armed; an enemy
// holds all four weapons in its hand, only the one it is given shown.
#pragma once
#include <string_view>

class GameObject;
class Scene;
class Transform;

struct SoldierTemplates {
    static constexpr std::string_view FRIENDLY = "Prefabs/Army/FriendlySoldier";
    static constexpr std::string_view ENEMY = "Prefabs/Army/EnemySoldier";

    static constexpr float BODY_MASS = 70.0f;
    static constexpr float AGENT_RADIUS = 0.35f;
    static constexpr float ENEMY_AGENT_SPEED = 2.5f;   // an enemy walks at its template's agent speed
    static constexpr float HAND_PITCH = 80.0f;         // turns a weapon's length from up to forward

    static void Register();
};

GameObject* BuildFriendlySoldier(Scene& scene, Transform* parent);
GameObject* BuildEnemySoldier(Scene& scene, Transform* parent);
