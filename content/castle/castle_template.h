// The castle: a wall of stacked bricks with battlements, a tower of blocks at each end under a
// red roof, every piece a loose rigid body on the "CastleBricks" layer, and the boss standing on
// the wall top. The castle's origin is on the ground at the middle of the wall's front face; the
// soldiers come at it from -z.
//
// It is built to be knocked down by blows, not to stand: a drawn weapon only shoves what it sweeps
// through, so the wall is a row of free columns of thin, light, slippery bricks, each a little taller
// than the half unit that counts a piece as moved. A brick knocked from under a column drops the
// whole column by a course or more, so that even two soldiers, in the time their walk to the wall
// leaves them, bring enough down before the castle's time limit.
#pragma once
#include "engine/base/math.h"

class GameObject;
class Scene;
class Transform;

struct CastleLayout {
    static constexpr int WALL_ROWS = 6;
    static constexpr int WALL_COLUMNS = 14;
    static constexpr float BRICK_WIDTH = 0.6f;
    static constexpr float BRICK_HEIGHT = 0.55f;
    static constexpr float BRICK_DEPTH = 0.3f;
    static constexpr float WALL_HEIGHT = WALL_ROWS * BRICK_HEIGHT;
    static constexpr float WALL_WIDTH = WALL_COLUMNS * BRICK_WIDTH;
};

// The castle's root, with its CastleController; the boss is made beside it under the same parent.
GameObject* BuildCastle(Scene& scene, Transform* parent, const Vec3& localPosition = Vec3(0.0f));
