// MeshShapes: the few solid shapes the game's models are made of (boxes, balls, rounded
// cylinders, flat quads). All are centred on the origin, wound clockwise from outside, with
// normals; boxes have hard edges, round shapes smooth ones.
#pragma once
#include "engine/render/mesh.h"

namespace MeshShapes {

MeshPtr Box(const Vec3& size);
MeshPtr Sphere(float radius, int segments = 16);
// Along y, from -height/2 to +height/2, with capped ends.
MeshPtr Cylinder(float radius, float height, int segments = 16);
// Flat in the x-z plane, facing +y.
MeshPtr Plane(const Vec2& size);

}  // namespace MeshShapes
