// BlowEffects: what a player sees of the battle's blows beyond the red flash: sparks where two
// weapons clash, a splash of the struck team's colour and white specks at a body hit, a short
// tremble of the view at a kill, dust where a castle brick is knocked loose, and a burst of dust
// and a strong tremble when the castle falls. Each is a particle burst and a camera kick, both of
// which cost nothing in a run that draws nothing. Presentation only: the callers are told of
// blows the simulation already decided, and nothing here changes one.
#pragma once
#include "engine/base/math.h"

namespace BlowEffects {

constexpr float CHEST_HEIGHT = 0.75f;   // above a soldier's feet, where blows land
constexpr float KILL_SHAKE = 0.05f;     // world units, a short tremble
constexpr float KILL_SHAKE_SECONDS = 0.18f;
constexpr float CASTLE_SHAKE = 0.22f;
constexpr float CASTLE_SHAKE_SECONDS = 0.6f;

// Whether anything is drawn to show effects at all (false in a headless run).
bool Shown();

// Two soldiers' feet: the sparks fly where their weapons met, between them.
void Clash(const Vec3& a, const Vec3& b);
// The struck soldier's feet and the striker's; friendly tells the team colour of the splash.
void BodyHit(const Vec3& struck, const Vec3& striker, bool friendlyStruck, bool killed);
void BrickKnocked(const Vec3& brick);
void CastleBurst(const Vec3& centre);

}  // namespace BlowEffects
