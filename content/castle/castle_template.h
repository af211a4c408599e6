// The castle: a wall of staggered bricks with battlements, a tower of blocks at each end under a
// red roof, every piece a loose rigid body on the "CastleBricks" layer, and the boss standing on
// the wall top. The castle's origin is on the ground at the middle of the wall's front face; the
// soldiers come at it from -z.
#pragma once
#include "engine/base/math.h"

class GameObject;
class Scene;
class Transform;

struct CastleLayout {
    static constexpr int WALL_ROWS = 6;
    static constexpr float BRICK_WIDTH = 0.9f;
    static constexpr float BRICK_HEIGHT = 0.45f;
    static constexpr float BRICK_DEPTH = 0.6f;
    static constexpr float WALL_HEIGHT = WALL_ROWS * BRICK_HEIGHT;
};

// The castle's root, with its CastleController; the boss is made beside it under the same parent.
GameObject* BuildCastle(Scene& scene, Transform* parent, const Vec3& localPosition = Vec3(0.0f));
