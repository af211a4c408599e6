/*
 * Holds one drawing flag and hands each value set to particles, camera shake and slow motion, so
 * the three switch together.
 */
#include "engine/render/presentation.h"

#include "engine/render/camera_shake.h"
#include "engine/render/particles.h"
#include "engine/scene/slow_motion.h"

namespace Presentation {

namespace {
bool s_drawn = false;
}  // namespace

bool Drawn() { return s_drawn; }

void SetDrawn(bool drawn) {
    s_drawn = drawn;
    Particles::Instance().SetEnabled(drawn);
    CameraShake::Instance().SetEnabled(drawn);
    SlowMotion::Instance().SetEnabled(drawn);
}

}  // namespace Presentation
