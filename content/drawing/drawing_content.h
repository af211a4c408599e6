// DrawingContent: the authored side of drawing: the ink of drawn weapons and of the live stroke,
// the stroke's taper, the curve that weighs a stroke by its length, and the pencil object built
// from them.
//
// The weight curve maps a stroke's length, as a fraction of maxDistanceForWeight, to 1 - weight:
// a short dagger stays light (quick feet, quick swings), and the weight falls away faster the
// longer the stroke gets, so that a full-length sword is clearly heavy. It rises from 0 to 1 over
// the fraction 0 to 1 and holds at 1 beyond.
#pragma once
#include "engine/base/curve.h"
#include "engine/physics/physics_types.h"
#include "engine/render/material.h"

class GameObject;
class Scene;
class Transform;

namespace DrawingContent {

constexpr const char* PENCIL_NAME = "Pencil";

MaterialPtr WeaponInkMaterial();     // lit, shared by every drawn weapon
MaterialPtr LiveStrokeMaterial();    // unlit, the line under the finger
Curve WeightCurve();
Curve StrokeWidthCurve();            // a slightly thinner start, like a pen set down
PhysicsMaterial WeaponPhysicsMaterial();

// The pencil object: a local-space line renderer in the live-stroke look, its StrokeFeedback and
// a PencilLine.
GameObject* CreatePencil(Scene& scene, Transform* parent = nullptr);

}  // namespace DrawingContent
