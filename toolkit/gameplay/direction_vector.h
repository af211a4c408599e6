// DirectionVector: names one of an object's six axes, for picking the up direction of things
// turned along a spline.
#pragma once
#include "engine/base/math.h"
#include "engine/scene/transform.h"

namespace QVGameplay {

enum class DirectionVector { UP = 0, DOWN = 1, FORWARD = 2, BACKWARD = 3, LEFT = 4, RIGHT = 5 };

inline Vec3 AxisOf(const Transform& transform, DirectionVector direction) {
    switch (direction) {
        case DirectionVector::UP: return transform.Up();
        case DirectionVector::DOWN: return -transform.Up();
        case DirectionVector::FORWARD: return transform.Forward();
        case DirectionVector::BACKWARD: return -transform.Forward();
        case DirectionVector::LEFT: return -transform.Right();
        case DirectionVector::RIGHT: return transform.Right();
    }
    return transform.Up();
}

}  // namespace QVGameplay
